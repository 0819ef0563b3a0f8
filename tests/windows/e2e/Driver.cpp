/*
 * Launches copies of the program under test and works its windows from the test process. Each
 * Program copies the executable and its fixture files into a new temporary directory, starts it
 * there, and removes that directory when destroyed. Window lookups filter EnumWindows results by
 * process id. Control texts pass through the GBK conversions in both directions. Every wait goes
 * through WaitUntil, so SUTREMO_E2E_WAIT_SCALE stretches all deadlines at once.
 */
#include "Driver.h"

#include <gtest/gtest.h>
#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <vector>

#include "settings/PasswordCodec.h"
#include "support/RemoveTree.h"

namespace sut::e2e {
namespace {

// A function-local static, so SetProgramPath and ProgramPath share one string and it exists before
// main sets it.
std::wstring& PathStore() {
    static std::wstring path;
    return path;
}

// The process id keeps two drivers running at once apart, and the atomic counter keeps each
// Program of one run apart, e.g. sutremo-e2e-1234-1 then sutremo-e2e-1234-2.
std::wstring FreshDirectory() {
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring dir = std::wstring(temp) + L"sutremo-e2e-" + std::to_wstring(GetCurrentProcessId()) +
                       L"-" + std::to_wstring(++counter);
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

GUITHREADINFO ThreadInfo(HWND window) {
    GUITHREADINFO info{};
    // GetGUIThreadInfo needs cbSize set. The zero-initialised struct means a failed call yields
    // null focus and active windows.
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info;
}

}  // namespace

void SetProgramPath(const std::wstring& path) {
    std::wstring p = path;
    // For example, /tmp/b/Sutremo.exe becomes Z:\tmp\b\Sutremo.exe after the prefix and the slash
    // loop below.
    if (!p.empty() && p[0] == L'/') p = L"Z:" + p;  // a Unix path from the test runner
    for (wchar_t& c : p)
        if (c == L'/') c = L'\\';
    PathStore() = p;
}

const std::wstring& ProgramPath() { return PathStore(); }

std::wstring Wide(std::string_view gbk) {
    // Empty input returns at once, because the conversion call fails on a length of zero.
    // Otherwise the first call counts the output and the second fills it; code page 936 is GBK.
    if (gbk.empty()) return {};
    const int n = MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), out.data(), n);
    return out;
}

std::string Gbk(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int n = WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

int Px(int units) {
    // The dpi is read once per process. MulDiv rounds, so at 144 dpi Px(10) gives 15.
    static const int dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int d = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return d;
    }();
    return MulDiv(units, dpi, 96);
}

// The deadlines suit a program that runs natively; SUTREMO_E2E_WAIT_SCALE stretches them for one
// that runs emulated (the i686 build in scripts/trixie-env).
DWORD WaitScale() {
    static const DWORD scale = [] {
        wchar_t text[8] = {};
        GetEnvironmentVariableW(L"SUTREMO_E2E_WAIT_SCALE", text, 8);
        // When the variable is unset or not a number, wcstoul gives 0 and max makes the scale 1.
        // The 8-character buffer holds up to 7 digits.
        return std::max<DWORD>(1, std::wcstoul(text, nullptr, 10));
    }();
    return scale;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    // GetTickCount64 does not wrap, so the deadline stays valid however long the run has been
    // going.
    const ULONGLONG end = GetTickCount64() + ULONGLONG{timeoutMs} * WaitScale();
    for (;;) {
        if (condition()) return true;
        // The condition is checked once more after the deadline, so a state reached during the
        // last 20 ms sleep still counts.
        if (GetTickCount64() >= end) return condition();
        Sleep(20);
    }
}

bool InFront(HWND window) {
    return WaitUntil([&] { return GetForegroundWindow() == window; });
}

void Settle(HWND edit) {
    static int mark = 0;
    // The mark alternates between 1 and 2 so each call asks for a selection end different from the
    // one the previous call left; a repeated 1 would satisfy the wait before the posted message is
    // handled. The mark is shared by all edit boxes.
    mark = mark == 1 ? 2 : 1;
    // Posted, not sent, so it queues behind the messages already posted to the box.
    PostMessageW(edit, EM_SETSEL, 0, mark);
    WaitUntil([&] {
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return end == static_cast<DWORD>(mark);
    });
}

HWND FocusOf(HWND window) { return ThreadInfo(window).hwndFocus; }
HWND ActiveOf(HWND window) { return ThreadInfo(window).hwndActive; }

Launch WithPasswords(std::vector<std::pair<std::string, std::string>> passwords) {
    // The scramble draws take their ticks from a clock fixed at 4242, so the same passwords always
    // give the same config.ini bytes.
    class FixedTicks final : public Ticks {
    public:
        std::uint32_t TickCount() override { return 4242; }
    } ticks;
    ScrambleDraws draws{ticks};
    std::string config;
    for (const auto& [section, password] : passwords)
        config += "[" + section + "]\r\npassword=" + ScramblePassword(draws, password) + "\r\n";
    Launch launch;
    launch.files["config.ini"] = config;
    return launch;
}

Program::Program(const Launch& launch) {
    dir_ = FreshDirectory();
    std::wstring exeDir = dir_;
    if (!launch.subdirectory.empty()) {
        exeDir += L"\\" + launch.subdirectory;
        CreateDirectoryW(exeDir.c_str(), nullptr);
        // From here on, dir_ is the directory holding the executable, so ReadFile and Attributes
        // look beside it.
        dir_ = exeDir;
    }
    const std::wstring exe = exeDir + L"\\" + launch.exeName;
    const std::wstring source = launch.program.empty() ? ProgramPath() : launch.program;
    // A failed copy only records a test failure. CreateProcessW below then fails as well and
    // records its own.
    if (!CopyFileW(source.c_str(), exe.c_str(), FALSE))
        ADD_FAILURE() << "cannot copy " << Gbk(source) << " to " << Gbk(exe);
    for (const auto& [name, bytes] : launch.files) {
        // CREATE_ALWAYS replaces any file of that name. Names are GBK and pass through Wide first.
        HANDLE h = CreateFileW((exeDir + L"\\" + Wide(name)).c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD put = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
        CloseHandle(h);
    }
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // By default the current directory is the temp directory, which is never the program's own
    // fresh subdirectory.
    const std::wstring cwd = launch.currentDirectory.empty() ? std::wstring(temp) : launch.currentDirectory;
    // The command line is a mutable copy because CreateProcessW may write into it. It is quoted so
    // that a path with spaces stays one argument.
    std::wstring cmd = L"\"" + exe + L"\"";
    STARTUPINFOW si{sizeof si};
    if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(), &si, &pi_))
        ADD_FAILURE() << "cannot start " << Gbk(exe) << ": error " << GetLastError();
}

Program::~Program() {
    if (pi_.hProcess) {
        // A running process is terminated and given up to 5 s to end before the handles close and
        // the directory tree is removed.
        if (Running()) {
            TerminateProcess(pi_.hProcess, 1);
            WaitForSingleObject(pi_.hProcess, 5000);
        }
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
    }
    support::RemoveTree(dir_);
}

bool Program::ReadFile(const std::string& name, std::string& contents) const {
    // The share flags let this read succeed while the program still has the file open for writing
    // or deleting.
    HANDLE h = CreateFileW((dir_ + L"\\" + Wide(name)).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    contents.clear();
    char buf[4096];
    DWORD got = 0;
    while (::ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) contents.append(buf, got);
    CloseHandle(h);
    return true;
}

DWORD Program::Attributes(const std::string& name) const {
    return GetFileAttributesW((dir_ + L"\\" + Wide(name)).c_str());
}

HWND Program::FindWindow(std::string_view caption) const { return FindWindow(caption, nullptr); }

HWND Program::FindWindow(std::string_view caption, const wchar_t* windowClass) const {
    struct Search {
        DWORD pid;
        std::wstring caption;
        const wchar_t* cls;
        HWND found;
    } search{pi_.dwProcessId, Wide(caption), windowClass, nullptr};
    // Only top-level windows are enumerated. The first match stops the search by returning FALSE.
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(lp);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid != s.pid) return TRUE;
            wchar_t text[256] = {};
            // Captions are read up to 255 characters and must match exactly. The class, when
            // given, is compared case-insensitively.
            GetWindowTextW(h, text, 256);
            if (s.caption != text) return TRUE;
            wchar_t cls[64] = {};
            if (s.cls && (!GetClassNameW(h, cls, 64) || lstrcmpiW(cls, s.cls) != 0)) return TRUE;
            s.found = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Program::WaitWindow(std::string_view caption, DWORD timeoutMs) {
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindWindow(caption)) != nullptr; }, timeoutMs);
    return found;
}

HWND Program::PopupMenu() const {
    struct Search {
        DWORD pid;
        HWND found;
    } search{pi_.dwProcessId, nullptr};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            wchar_t cls[16] = {};
            GetClassNameW(h, cls, 16);
            // #32768 is the class of popup menus. Returning !found stops at the first visible menu
            // of this process.
            if (owner == s.pid && IsWindowVisible(h) && lstrcmpW(cls, L"#32768") == 0) s.found = h;
            return !s.found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Program::TakeMessage(std::string_view caption) {
    HWND box = WaitWindow(caption);
    if (!box) return "<no message>";
    std::string text;
    EnumChildWindows(
        box,
        [](HWND h, LPARAM lp) -> BOOL {
            wchar_t cls[32];
            GetClassNameW(h, cls, 32);
            const std::string t = Program::Text(h);
            // Each Static child with text overwrites the result, so the last one in enumeration
            // order wins.
            if (lstrcmpiW(cls, L"Static") == 0 && !t.empty()) *reinterpret_cast<std::string*>(lp) = t;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    // Posted, following the header's rule for modal windows. Waiting for the box to be destroyed
    // keeps the next TakeMessage from finding the same box.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return !IsWindow(box); });
    return text;
}

std::string Program::Text(HWND h) {
    const auto n = static_cast<int>(SendMessageW(h, WM_GETTEXTLENGTH, 0, 0));
    // One extra character holds the terminator. The resize below keeps only as many characters as
    // were actually copied.
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    const auto got = SendMessageW(h, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return Gbk(text);
}

void Program::SetText(HWND h, std::string_view gbk) {
    const std::wstring text = Wide(gbk);
    SendMessageW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

RECT Program::Rect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// Read from the process's parameters block, where the current directory is kept: no call asks
// another process for it. A 32-bit process under a 64-bit driver keeps its own 32-bit block,
// which its 32-bit process environment block points to.
std::wstring Program::CurrentDirectory() const {
    const HANDLE process = pi_.hProcess;
    auto read = [process](ULONG_PTR at, void* into, std::size_t size) {
        // Address 0 counts as a failed read, so a null pointer anywhere in the chain yields an
        // empty directory.
        return at && ReadProcessMemory(process, reinterpret_cast<LPCVOID>(at), into, size, nullptr);
    };
    // From ntdll itself: the import library is not among the driver's.
    using Query = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    if (!query) return {};
    USHORT bytes = 0;
    ULONG_PTR text = 0;
    BOOL wow64 = FALSE;
    IsWow64Process(process, &wow64);
    // The 32-bit block holds 32-bit pointers, read into ULONGs. ProcessWow64Information gives the
    // address of the 32-bit environment block.
    if (wow64) {
        ULONG_PTR peb = 0;
        ULONG parameters = 0, buffer = 0;
        if (query(process, ProcessWow64Information, &peb, sizeof peb, nullptr) != 0 ||
            !read(peb + 0x10, &parameters, sizeof parameters) || !read(parameters + 0x24, &bytes, sizeof bytes) ||
            !read(parameters + 0x28, &buffer, sizeof buffer))
            return {};
        text = buffer;
    } else {
        PROCESS_BASIC_INFORMATION basic{};
        ULONG_PTR parameters = 0;
        if (query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0 ||
            !read(reinterpret_cast<ULONG_PTR>(basic.PebBaseAddress) + 0x20, &parameters, sizeof parameters) ||
            !read(parameters + 0x38, &bytes, sizeof bytes) || !read(parameters + 0x40, &text, sizeof text))
            return {};
    }
    // The length read is in bytes. For example, 12 bytes gives 6 wide characters.
    std::wstring directory(bytes / sizeof(wchar_t), L'\0');
    if (!read(text, directory.data(), bytes)) return {};
    return directory;
}

// A zero-timeout wait that times out means the process handle is not yet signalled, so the process
// is still running.
bool Program::Running() const { return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

DWORD Program::WaitExit(DWORD timeoutMs) const {
    // On a timeout or a failed wait, STILL_ACTIVE is returned without asking for the exit code.
    if (WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(pi_.hProcess, &code);
    return code;
}

}  // namespace sut::e2e
