/*
 * Drains this thread's queue with PeekMessage, and between checks of a condition waits with
 * MsgWaitForMultipleObjects for any input.
 */
#include "support/Pump.h"

#include <algorithm>

namespace sut::support {

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return false;
        // The wait is capped at 10 ms, so a condition no message announces is still checked.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 10)),
                                  QS_ALLINPUT);
        Pump();
    }
    return true;
}

}  // namespace sut::support
