/*
 * Wraps the Windows calls behind the shutdown service: it tells whether the system is of the NT
 * family, enables the shut-down privilege in the process token, ends the session and sets the
 * power state. RealPower hands out one function-local static ShutdownService, built on its first
 * call and shared by every caller.
 */
#include <windows.h>

#include "platform/win32/Services.h"
#include "platform/win32/ShutdownService.h"

namespace sut::win32 {

bool ShutdownService::IsNtFamily() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // A failed call leaves known false, so an unknown platform counts as not NT.
    const bool known = GetVersionExA(&version) != 0;
#pragma GCC diagnostic pop
    return known && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool ShutdownService::EnableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return false;
    TOKEN_PRIVILEGES wanted{};
    wanted.PrivilegeCount = 1;
    wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // If the privilege name cannot be looked up, no adjustment is tried and the result stays
    // false.
    bool enabled = LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &wanted.Privileges[0].Luid) != 0;
    if (enabled) {
        // Success with ERROR_NOT_ALL_ASSIGNED means the account does not hold the privilege.
        enabled = AdjustTokenPrivileges(token, FALSE, &wanted, 0, nullptr, nullptr) != 0 &&
                  GetLastError() == ERROR_SUCCESS;
    }
    // The token is closed on every path once it has been opened.
    CloseHandle(token);
    return enabled;
}

bool ShutdownService::ExitSession(std::uint32_t flags) { return ExitWindowsEx(flags, 0) != 0; }

bool ShutdownService::SetSystemPowerState(bool suspend, bool force) {
    return ::SetSystemPowerState(suspend, force) != 0;
}

Power& RealPower() {
    static ShutdownService power;
    return power;
}

}  // namespace sut::win32
