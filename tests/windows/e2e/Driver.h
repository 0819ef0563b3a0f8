// Drives the real program from outside: each Program starts its own copy of the executable in a
// fresh directory, finds its windows and controls by id, acts on them with window messages and
// reads them back. Texts are GBK byte strings, like everywhere in this code base.
//
// Rules of thumb under Wine: a handler that opens a modal window blocks SendMessage, so clicks
// and menu commands are posted; states are polled with a deadline, never slept on blindly.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Ui.h"
#include "platform/layouts/MainWindowLayout.h"
#include "support/RealInput.h"

namespace sut::e2e {

// Set from argv[1] by main.
void SetProgramPath(const std::wstring& path);
const std::wstring& ProgramPath();

std::wstring Wide(std::string_view gbk);
std::string Gbk(std::wstring_view wide);

// Layout units in the pixels of the display, where the program lays itself out by dpi / 96.
// Under Wine every process of a prefix has the same dpi, this driver's included.
int Px(int units);

// A local time `seconds` later.
inline SYSTEMTIME Later(const SYSTEMTIME& from, int seconds) {
    FILETIME ft;
    SYSTEMTIME st = from;
    SystemTimeToFileTime(&st, &ft);
    ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
    t.QuadPart += seconds * 10'000'000ULL;
    ft = {t.LowPart, t.HighPart};
    FileTimeToSystemTime(&ft, &st);
    return st;
}

// A local time as milliseconds, for comparing and subtracting.
inline long long Ms(const SYSTEMTIME& t) {
    FILETIME ft;
    SystemTimeToFileTime(&t, &ft);
    return static_cast<long long>((ULONGLONG{ft.dwHighDateTime} << 32 | ft.dwLowDateTime) / 10'000);
}

// Polls until the condition holds or the deadline passes; returns the last result. The deadline
// is multiplied by SUTREMO_E2E_WAIT_SCALE when set.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000);
// SUTREMO_E2E_WAIT_SCALE, 1 when not set.
DWORD WaitScale();

struct Launch {
    std::map<std::string, std::string> files;  // name beside the executable -> bytes
    std::wstring exeName = L"Sutremo.exe";
    std::wstring program;        // empty: ProgramPath()
    std::wstring subdirectory;   // created inside the fresh directory; the exe goes there
    std::wstring currentDirectory;  // empty: a directory other than the program's
};

// A launch whose config.ini stores these passwords (section, password) as the program writes them.
Launch WithPasswords(std::vector<std::pair<std::string, std::string>> passwords);

// MainWindow's weekday boxes, Monday to Sunday.
inline constexpr ControlId kWeekdayBoxes[7] = {mainwnd::选择框1, mainwnd::选择框2, mainwnd::选择框3, mainwnd::选择框4,
                                               mainwnd::选择框5, mainwnd::选择框6, mainwnd::选择框7};

// The password windows' captions, by which the tests find them: written out here, not taken from
// the layout tables, so that a wrong caption is a failure.
inline constexpr const char* kSetStart = "设置软件启动密码(分大小写)";
inline constexpr const char* kSetExit = "设置软件退出密码(分大小写)";
inline constexpr const char* kSetLock = "设置软件锁定密码(分大小写)";
inline constexpr const char* kStartPrompt = "您已设定启动密码,请输入！";
inline constexpr const char* kExitPrompt = "您已设定退出密码,请输入！";
inline constexpr const char* kUnlockPrompt = "您已设定锁定,请输入解锁密码！";

// The message the program's tray icon sends MainWindow; lParam is the mouse message.
inline constexpr UINT kTrayCallback = WM_APP + 1;

using support::ClickAt;
using support::RightClickAt;
using support::PressKey;
// Waits until the window is the foreground window, the one that keys go to.
bool InFront(HWND window);
// Waits until the thread of the edit box has handled everything posted to it so far: a selection
// change posted to the box comes out of the same queue after them.
void Settle(HWND edit);
// The window with the keyboard focus, and the active window, of the thread that owns `window`.
HWND FocusOf(HWND window);
HWND ActiveOf(HWND window);

class Program {
public:
    explicit Program(const Launch& launch = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::wstring& Directory() const { return dir_; }
    DWORD ProcessId() const { return pi_.dwProcessId; }
    // Contents of a file beside the executable; false when it does not exist.
    bool ReadFile(const std::string& name, std::string& contents) const;
    DWORD Attributes(const std::string& name) const;

    // A top-level window of this process with that caption (GBK), waiting for it to appear.
    HWND WaitWindow(std::string_view caption, DWORD timeoutMs = 10000);
    // The same without waiting: nullptr when it is not there.
    HWND FindWindow(std::string_view caption) const;
    HWND Main(DWORD timeoutMs = 10000) { return WaitWindow("OrvandelSutremov1.0", timeoutMs); }
    // The same, also by window class: MainWindow gets its caption only once its start is done.
    HWND FindWindow(std::string_view caption, const wchar_t* windowClass) const;
    // The program's popup menu on the screen; nullptr when none is open.
    HWND PopupMenu() const;
    // The text of the message box with this caption that appears next, which is then closed
    // with its OK button; "<no message>" when none appears.
    std::string TakeMessage(std::string_view caption = "提示");

    static HWND Ctl(HWND window, ControlId id) { return GetDlgItem(window, id); }
    static std::string Text(HWND h);
    static void SetText(HWND h, std::string_view gbk);
    static bool Checked(HWND h) { return SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    static void SetChecked(HWND h, bool on) {
        SendMessageW(h, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    static void Click(HWND h) { PostMessageW(h, BM_CLICK, 0, 0); }
    static void Command(HWND window, ControlId id) { PostMessageW(window, WM_COMMAND, id, 0); }
    static RECT Rect(HWND h);
    // Returns once the window's thread is between two handlers: a message sent to it waits for
    // the running one to end (posted messages still queued may come after).
    static void Sync(HWND h) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(h, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
    }
    static bool Visible(HWND h) { return IsWindowVisible(h) != FALSE; }

    // The process's current directory as it holds it itself, ending with a backslash; empty when
    // it cannot be read.
    std::wstring CurrentDirectory() const;

    bool Running() const;
    // Waits for the process to end; returns its exit code, or STILL_ACTIVE on timeout.
    DWORD WaitExit(DWORD timeoutMs = 10000) const;

private:
    std::wstring dir_;
    PROCESS_INFORMATION pi_{};
};

}  // namespace sut::e2e
