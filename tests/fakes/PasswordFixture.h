// The password windows as the tests use them: the three kinds, each with its windows and its
// menu items, and the typing of a password.
#pragma once

#include <gtest/gtest.h>

#include "FakeUi.h"
#include "platform/layouts/MainWindowLayout.h"
#include "platform/layouts/PasswordLayouts.h"
#include "settings/PasswordStore.h"

namespace sut::test {

struct PasswordKindRow {
    PasswordKind kind;
    WindowId setWindow, prompt;
    mainwnd::Id setItem, clearItem;
};

inline constexpr PasswordKindRow kPasswordKinds[] = {
    {PasswordKind::Start, WindowId::SetStartPasswordWindow, WindowId::StartPasswordPrompt,
     mainwnd::设置软件启动密码, mainwnd::清除软件启动密码},
    {PasswordKind::Exit, WindowId::SetExitPasswordWindow, WindowId::ExitPasswordPrompt,
     mainwnd::设置软件退出密码, mainwnd::清除软件退出密码},
    {PasswordKind::Lock, WindowId::SetLockPasswordWindow, WindowId::UnlockPrompt,
     mainwnd::设置软件锁定密码, mainwnd::清除软件锁定密码},
};

// Every password window's text box and OK button.
inline constexpr passwordwnd::Id kPasswordBox = passwordwnd::编辑框1;
inline constexpr passwordwnd::Id kPasswordOk = passwordwnd::按钮1;

// Types the text into the open password window and presses its OK button.
inline void EnterPassword(FakeUi& ui, WindowId window, std::string_view text) {
    ui.Type(window, kPasswordBox, text);
    ui.Click(window, kPasswordOk);
}

// Whether the menu shows the kind as set; the clear item is shown exactly when the set item is
// not.
inline bool ItemShowsSet(FakeUi& ui, const PasswordKindRow& k) {
    EXPECT_NE(ui.Visible(k.setItem), ui.Visible(k.clearItem));
    return ui.Visible(k.clearItem);
}

}  // namespace sut::test
