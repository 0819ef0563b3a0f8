/*
 * Hands out each window's constant layout table by a switch over WindowId. It returns references
 * to the tables defined in the other layout files, which live for the whole program.
 */
#include "platform/layouts/Layouts.h"

#include "platform/layouts/MainWindowLayout.h"
#include "platform/layouts/PasswordLayouts.h"
#include "platform/layouts/ReminderLayout.h"

namespace sut {

const WindowSpec& LayoutOf(WindowId window) {
    switch (window) {
    case WindowId::ReminderWindow: return kReminderWindowSpec;
    case WindowId::SetStartPasswordWindow: return kSetStartPasswordWindowSpec;
    case WindowId::SetExitPasswordWindow: return kSetExitPasswordWindowSpec;
    case WindowId::SetLockPasswordWindow: return kSetLockPasswordWindowSpec;
    case WindowId::StartPasswordPrompt: return kStartPasswordPromptSpec;
    case WindowId::ExitPasswordPrompt: return kExitPasswordPromptSpec;
    case WindowId::UnlockPrompt: return kUnlockPromptSpec;
    // MainWindow, Count and any value the switch does not name all reach the closing return, so
    // every call yields a table.
    case WindowId::MainWindow:
    case WindowId::Count: break;
    }
    return kMainWindowSpec;
}

}  // namespace sut
