// The start that both programs share: the window backend, the App on the services given, the
// message loop. The shipped program (Win32Main.cpp) hands over the real clock and shut-down
// service; the end-to-end tests' recording copy its own (tests/windows/recording).
#pragma once

#include <windows.h>

#include "platform/Clock.h"
#include "platform/Power.h"

namespace sut::win32 {

// Returns the exit code when the program ends through its message loop.
int RunProgram(HINSTANCE instance, Clock& clock, Power& power);

}  // namespace sut::win32
