// This thread's message loop, for a test that owns windows: what Windows delivers between them
// (timers, posted commands, real input) arrives by the queue.
#pragma once

#include <windows.h>

#include <functional>

namespace sut::support {

// Hands every message waiting for this thread to its window, as a message loop would.
void Pump();
// Pumps until `done` holds, or until `timeoutMs` have passed; returns done(). It wakes on every
// message and at least every 10 ms, for a condition that no message of this thread announces.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

}  // namespace sut::support
