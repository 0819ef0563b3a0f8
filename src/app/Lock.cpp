#include "app/Lock.h"

#include "platform/layouts/Layouts.h"
#include "platform/layouts/MainWindowLayout.h"
#include "settings/PasswordStore.h"

namespace sut {
namespace {

using namespace mainwnd;
constexpr WindowId kMain = WindowId::MainWindow;

void SetMenuBarVisible(App& app, bool visible) {
    for (ControlRef entry : {文件, 设置, 帮助}) app.ui.SetVisible(entry, visible);
}

}  // namespace

bool EnterLockMode(App& app, const Fired&) {
    // Without a lock password the user sets one first and asks to lock again afterwards.
    if (!IsPasswordSet(app.settings, PasswordKind::Lock)) {
        app.ui.OpenWindow(WindowId::SetLockPasswordWindow, true);
        return true;
    }
    // The window shrinks to the picture's size, and the picture then fills its client area.
    const ControlSpec& picture = *FindControl(LayoutOf(kMain), LockPicture);
    app.ui.SetTrayIcon(kTipLocked);
    app.ui.SetOuterHeight(kMain, picture.height);
    app.ui.SetOuterWidth(kMain, picture.width);
    app.ui.SetVisible(LockPicture, true);
    SetMenuBarVisible(app, false);
    app.ui.SetVisible(解锁, true);
    app.ui.SetVisible(锁定, false);
    return true;
}

bool OpenUnlockPrompt(App& app, const Fired&) {
    app.ui.OpenWindow(WindowId::UnlockPrompt, true);
    return true;
}

void LeaveLockMode(App& app) {
    app.ui.SetVisible(锁定, true);
    app.ui.SetVisible(解锁, false);
    app.ui.SetOuterHeight(kMain, LayoutOf(kMain).height);
    app.ui.SetOuterWidth(kMain, LayoutOf(kMain).width);
    app.ui.SetTrayIcon(kTipIdle);
    app.ui.SetVisible(LockPicture, false);
    SetMenuBarVisible(app, true);
}

}  // namespace sut
