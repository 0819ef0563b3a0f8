// The recording copy's shut-down service: the version and privilege steps for real, then, instead
// of logging off or shutting down, a line in power-requests.log.
#include <windows.h>

#include <cstdio>
#include <string>

#include "Recording.h"
#include "platform/win32/ShutdownService.h"
#include "platform/win32/SystemFunction.h"

namespace sut::recording {
namespace {

// Local wall time to the 100 ns, as "2026-12-11 12:34:56.1234567".
std::string PreciseLocalTime() {
    // The precise function is looked up once, by its name in kernel32.dll; when it is not found,
    // the coarser GetSystemTimeAsFileTime gives the time instead.
    static const auto precise =
        win32::SystemFunction<void(LPFILETIME)>(L"kernel32.dll", "GetSystemTimePreciseAsFileTime");
    FILETIME utc, local;
    if (precise) precise(&utc);
    else GetSystemTimeAsFileTime(&utc);
    // The conversion to local time is made on the FILETIME, which keeps the 100 ns units; the
    // SYSTEMTIME made from it holds only milliseconds.
    FileTimeToLocalFileTime(&utc, &local);
    SYSTEMTIME t;
    FileTimeToSystemTime(&local, &t);
    // The 100 ns units modulo 10,000,000 give the fraction of the second: a count ending in
    // 1234567 prints ".1234567" after the seconds taken from the SYSTEMTIME.
    const ULONGLONG units = (ULONGLONG{local.dwHighDateTime} << 32) | local.dwLowDateTime;
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%07llu", t.wYear, t.wMonth,
                  t.wDay, t.wHour, t.wMinute, t.wSecond, units % 10'000'000ULL);
    return text;
}

// The log's path is built beside the executable at each request, and the file is opened and closed
// for each line, so a test can read it between requests.
void Append(const std::string& request) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring log(path, length);
    log.erase(log.find_last_of(L'\\') + 1);
    log += L"power-requests.log";
    const std::string time = PreciseLocalTime();
    // And the program's own clock, which a test may have moved (RecordingClock.cpp).
    const LocalTime now = MovableClock().Now();
    char clock[32];
    std::snprintf(clock, sizeof clock, " clock=%02d:%02d:%02d.%03d", now.hour, now.minute,
                  now.second, now.millisecond);
    // Each line reads, for example, "call=ExitWindowsEx flags=1 time=2026-12-11 12:34:56.1234567
    // clock=12:34:56.789" and ends in CRLF.
    const std::string line = request + " time=" + time + clock + "\r\n";
    // FILE_APPEND_DATA puts each write at the end of the file, and OPEN_ALWAYS creates the log at
    // the first request; the sharing flags let a test read the file while it is open.
    HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // When the log cannot be opened, the request goes unrecorded, yet the caller is still told it
    // succeeded.
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

class RecordingService final : public Power {
public:
    // The version and privilege steps run against the real service, so the program takes the same
    // path as shipped up to the request itself.
    bool IsNtFamily() override { return real_.IsNtFamily(); }
    bool EnableShutdownPrivilege() override { return real_.EnableShutdownPrivilege(); }
    bool ExitSession(std::uint32_t flags) override {
        Append("call=ExitWindowsEx flags=" + std::to_string(flags));
        // Reports success, as a completed ExitWindowsEx would.
        return true;
    }
    bool SetSystemPowerState(bool suspend, bool force) override {
        Append(std::string("call=SetSystemPowerState suspend=") + (suspend ? "1" : "0") +
               " force=" + (force ? "1" : "0"));
        return true;
    }

private:
    win32::ShutdownService real_;
};

}  // namespace

// A function-local static, so every caller in the process gets the same service.
Power& RecordingPower() {
    static RecordingService power;
    return power;
}

}  // namespace sut::recording
