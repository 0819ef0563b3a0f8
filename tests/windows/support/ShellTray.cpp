/*
 * Reads the tray as the shell holds it. The tray window leads to the shell's process, whose
 * non-balloon tooltip windows are listed. Each tooltip is asked for its tool through a buffer
 * allocated in the shell's memory, because tooltip messages carry pointers. A displayed tool
 * counts as an icon; its text is then fetched into the same buffer and turned into code page 936.
 * NewIcons compares lists by tooltip window. The remaining functions go to the shell through
 * Shell_NotifyIcon or a broadcast message.
 */
#include "ShellTray.h"

#include <commctrl.h>
#include <shellapi.h>

namespace sut::shell {
namespace {

std::string Gbk(const wchar_t* wide) {
    // With a length of -1, the count n includes the terminating NUL, so the string holds n - 1
    // characters; a failed call (0) or an empty text (1) gives an empty string.
    const int n = WideCharToMultiByte(936, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) WideCharToMultiByte(936, 0, wide, -1, out.data(), n, nullptr, nullptr);
    return out;
}

struct Search {
    DWORD shell;
    std::vector<HWND> found;
};

// Tooltip windows of the shell's process; balloons are tooltips too, but no icon's tip.
std::vector<HWND> ShellTooltips(DWORD shell) {
    Search search{shell, {}};
    // The captureless lambda serves as the callback, and the search state travels through the
    // LPARAM.
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(lp);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            wchar_t cls[32] = {};
            GetClassNameW(h, cls, 32);
            if (pid == s.shell && lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0 &&
                !(GetWindowLongW(h, GWL_STYLE) & TTS_BALLOON))
                s.found.push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Wine 8 keeps the tooltip of a removed icon and only empties the area it answers for; later
// versions give each icon a window of its own, and its tooltip goes with it.
bool Displayed(const TTTOOLINFOW& tool) {
    // With TTF_IDISHWND, uId is the icon's own window, and its visibility decides whether the icon
    // is shown.
    if (tool.uFlags & TTF_IDISHWND) return IsWindowVisible(reinterpret_cast<HWND>(tool.uId)) != FALSE;
    return !IsRectEmpty(&tool.rect);
}

// The area the tool answers for: the icon's window, or a rectangle of the tray's.
RECT OnScreen(const TTTOOLINFOW& tool) {
    RECT r{};
    if (tool.uFlags & TTF_IDISHWND) {
        GetWindowRect(reinterpret_cast<HWND>(tool.uId), &r);
    } else {
        r = tool.rect;
        // Two points, the rectangle's corners, are moved from the tray window's client coordinates
        // to the screen's.
        MapWindowPoints(tool.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    }
    return r;
}

}  // namespace

std::vector<TrayIcon> TrayIcons() {
    std::vector<TrayIcon> icons;
    const HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    DWORD shell = 0;
    if (!tray || !GetWindowThreadProcessId(tray, &shell)) return icons;
    // Tooltip messages carry pointers, which no process boundary translates: the tool's
    // description and the text buffer are lent in the shell's own memory.
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, shell);
    if (!process) return icons;
    // The borrowed block holds the TTTOOLINFOW at its start and 256 wide characters of text at
    // offset 1024, so the structure must fit below that offset.
    constexpr SIZE_T kTextOffset = 1024;
    constexpr int kTextChars = 256;
    auto* lent = static_cast<BYTE*>(VirtualAllocEx(process, nullptr, kTextOffset + kTextChars * sizeof(wchar_t),
                                                   MEM_COMMIT, PAGE_READWRITE));
    // When the allocation fails, the loop runs over an empty list and no icon is returned.
    for (HWND tooltip : lent ? ShellTooltips(shell) : std::vector<HWND>{}) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        DWORD_PTR result = 0;
        // TTM_ENUMTOOLSW with index 0 fills in the tooltip's first tool. A zero result, a failed
        // copy or a tool not displayed skips this tooltip, and SMTO_ABORTIFHUNG bounds the wait at
        // 2 s.
        if (!WriteProcessMemory(process, lent, &tool, sizeof tool, nullptr) ||
            !SendMessageTimeoutW(tooltip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(lent),
                                 SMTO_ABORTIFHUNG, 2000, &result) ||
            !result || !ReadProcessMemory(process, lent, &tool, sizeof tool, nullptr) || !Displayed(tool))
            continue;
        const RECT screen = OnScreen(tool);
        // The text pointer is aimed into the shell's memory before the structure is written back
        // for TTM_GETTEXTW.
        tool.lpszText = reinterpret_cast<wchar_t*>(lent + kTextOffset);
        const wchar_t none[1] = {};
        // The text is emptied first, so a TTM_GETTEXTW that fails reads back as an empty tip.
        WriteProcessMemory(process, lent + kTextOffset, none, sizeof none, nullptr);
        WriteProcessMemory(process, lent, &tool, sizeof tool, nullptr);
        SendMessageTimeoutW(tooltip, TTM_GETTEXTW, kTextChars, reinterpret_cast<LPARAM>(lent),
                            SMTO_ABORTIFHUNG, 2000, &result);
        // One more element than is read keeps the copy NUL-terminated even when all 256 characters
        // are filled.
        wchar_t text[kTextChars + 1] = {};
        ReadProcessMemory(process, lent + kTextOffset, text, kTextChars * sizeof(wchar_t), nullptr);
        icons.push_back({tooltip, Gbk(text), screen});
    }
    if (lent) VirtualFreeEx(process, lent, 0, MEM_RELEASE);
    CloseHandle(process);
    return icons;
}

std::vector<TrayIcon> NewIcons(const std::vector<TrayIcon>& before, const std::vector<TrayIcon>& now) {
    std::vector<TrayIcon> added;
    for (const TrayIcon& icon : now) {
        bool old = false;
        // Icons are matched by their tooltip window, so an icon whose tip text has changed is
        // still not new.
        for (const TrayIcon& b : before) old = old || b.tooltip == icon.tooltip;
        if (!old) added.push_back(icon);
    }
    return added;
}

bool TrayIconExists(HWND owner, UINT id) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = owner;
    nid.uID = id;
    // With no flags set, NIM_MODIFY changes nothing, and its result only tells whether the shell
    // knows the (owner, id) pair.
    return Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

void RemoveTrayIcon(HWND owner, UINT id) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = owner;
    nid.uID = id;
    Shell_NotifyIconW(NIM_DELETE, &nid);
}

void BroadcastTaskbarCreated() {
    DWORD_PTR ignored = 0;
    // TaskbarCreated is a registered message; SMTO_ABORTIFHUNG with 5 s keeps a hung window from
    // holding up the broadcast.
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                        SMTO_ABORTIFHUNG, 5000, &ignored);
}

}  // namespace sut::shell
