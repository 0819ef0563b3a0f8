// The services of SutremoRecording.exe, the end-to-end tests' copy of the program: a wall clock a
// test can move, and a shut-down service that records each request instead of making it. Never
// part of Sutremo.exe.
#pragma once

#include "platform/Clock.h"
#include "platform/Power.h"

namespace sut::recording {

// The local time moved by the milliseconds in clock-offset.txt beside the executable.
Clock& MovableClock();
// Appends each request to power-requests.log beside the executable, with the machine's time and
// the program's (MovableClock).
Power& RecordingPower();

}  // namespace sut::recording
