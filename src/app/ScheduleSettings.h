// MainWindow's settings controls and close.ini: the values moved into the controls at the start,
// and out of them into the file by "保存设置".
#pragma once

#include "app/App.h"

namespace sut {

// Once, from MainWindow's creation event: locates the settings files, removes what a write
// killed half-way left beside them, then moves the file's values into the controls. The start
// password is asked for half-way through.
void LoadScheduleSettings(App& app);
// The click on "保存设置": every key of the save, the time only when it is in range, in one
// replace of the file (all of the save or none of it); then the Run value after the
// start-minimised flag, a message when the registry refused it, then the message about an
// out-of-range time.
void SaveScheduleSettings(App& app);

}  // namespace sut
