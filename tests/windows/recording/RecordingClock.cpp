// The recording copy's clock: the system's, moved by the milliseconds written in clock-offset.txt
// beside the executable, read at every call, so that a test can move the wall clock under the
// running program without touching the machine's. The move is that of the moment, as when the
// system time is set; the local time follows from it by the system's time-zone rules. A copy
// started without the file runs the real clock and never looks again: the firing-delay benchmark
// measures this copy, and a file read is a trip to the Wine server.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "Recording.h"
#include "platform/win32/Services.h"

namespace sut::recording {
namespace {

long long OffsetMs() {
    static const std::wstring path = [] {
        wchar_t module[MAX_PATH];
        std::wstring p(module, GetModuleFileNameW(nullptr, module, MAX_PATH));
        return p.erase(p.find_last_of(L'\\') + 1) + L"clock-offset.txt";
    }();
    static bool movable = true;
    if (!movable) return 0;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE |
                              FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    static const bool atStart = file != INVALID_HANDLE_VALUE;
    movable = atStart;
    if (file == INVALID_HANDLE_VALUE) return 0;
    char text[32] = {};
    DWORD read = 0;
    ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    return std::strtoll(text, nullptr, 10);
}

class OffsetClock final : public Clock {
public:
    LocalTime Now() override {
        const LocalTime now = win32::RealClock().Now();
        const long long offset = OffsetMs();
        return offset ? At(now.utcMs + offset) : now;
    }
    LocalTime At(std::int64_t utcMs) override { return win32::RealClock().At(utcMs); }
};

}  // namespace

Clock& MovableClock() {
    static OffsetClock clock;
    return clock;
}

}  // namespace sut::recording
