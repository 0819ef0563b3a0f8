// Compiled by the native tests with CASE set: case 0 must compile, every other case must not. Each
// names a control through an id of another window, which ControlRef refuses.
#include "platform/layouts/MainWindowLayout.h"
#include "platform/layouts/PasswordLayouts.h"
#include "platform/layouts/ReminderLayout.h"

namespace sut {

void Name(ControlRef) {}

void Cases() {
#if CASE == 0  // the window's own ids, and a shared id with one of its windows
    Name(mainwnd::LockPicture);
    Name(reminderwnd::CountLabel);
    Name({WindowId::UnlockPrompt, passwordwnd::PasswordBox});
#elif CASE == 1  // a password window's id needs its window
    Name(passwordwnd::OkButton);
#elif CASE == 2  // ... and one of the password windows
    Name({WindowId::MainWindow, passwordwnd::OkButton});
#elif CASE == 3  // a bare number names no control
    Name(101);
#elif CASE == 4  // a reminder id with the main window
    Name({WindowId::MainWindow, reminderwnd::按钮1});
#endif
}

}  // namespace sut
