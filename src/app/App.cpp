/*
 * Hands each event to the route table of its window, and opens MainWindow to start the program.
 */
#include "app/App.h"

#include "app/MainWindow.h"
#include "app/PasswordWindows.h"
#include "app/ReminderWindow.h"
#include "app/Routes.h"

namespace sut {

bool App::Handle(WindowId window, const Event& event) {
    switch (window) {
    case WindowId::MainWindow: return Dispatch(MainWindowRoutes(), *this, window, event);
    case WindowId::ReminderWindow: return Dispatch(ReminderWindowRoutes(), *this, window, event);
    // Every other window is one of the six password windows; which table it gets depends on which
    // window it is.
    default: return Dispatch(PasswordWindowRoutes(window), *this, window, event);
    }
}

void StartProgram(App& app) { app.ui.OpenWindow(WindowId::MainWindow, false); }

}  // namespace sut
