// MainWindow in the tray: closing and minimising hide it, the tray icon shows and hides it.
#pragma once

#include "app/App.h"
#include "app/Routes.h"

namespace sut {

// MainWindow's handlers. Every close request, the query of Windows before a log-off or shut-down
// included, hides the window and is refused.
bool MainWindowCanBeClosed(App& app, const Fired& fired);
bool MainWindowMoved(App& app, const Fired& fired);
bool TrayEventCame(App& app, const Fired& fired);
// The last load step when the start-minimised flag is stored.
void StartInTray(App& app);

}  // namespace sut
