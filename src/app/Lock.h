// Lock mode: MainWindow shrunk behind the picture until the lock password is typed. Nothing
// records it but the controls: "解锁" (and 图片框1) visible means locked. The settings and the
// scheduler are untouched, and every start begins unlocked.
#pragma once

#include "app/App.h"
#include "app/Routes.h"

namespace sut {

// 按钮1 and "锁定": locks, or opens SetLockPasswordWindow when no lock password is set.
bool EnterLockMode(App& app, const Fired& fired);
// A press on 图片框1 and "解锁": UnlockPrompt, modally.
bool OpenUnlockPrompt(App& app, const Fired& fired);
// From UnlockPrompt's OK handler after the right password, before it closes the prompt.
void LeaveLockMode(App& app);

}  // namespace sut
