// The real window system: every window, control and menu built from its layout table with the
// wide Win32 API, and Win32 messages turned into the events of platform/Ui.h. Each window is laid
// out at the dpi of its display (Dpi.h) and again when it moves to a display of another scale.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Layout.h"
#include "platform/Ui.h"

namespace sut::win32 {

// Private messages and timer ids of the backend.
inline constexpr UINT kMsgTray = WM_APP + 1;       // the tray icon's callback
inline constexpr UINT kMsgDestroySelf = WM_APP + 2;  // CloseWindow's deferred destruction
inline constexpr UINT_PTR kTrayRetryTimer = 1;      // layout timers have ids of 100 and above
inline constexpr int kSpinIdOffset = 1000;          // a spin control's id: its edit box's + this
inline constexpr UINT kTrayIconId = 1;
// The window class of the picture box, registered with the backend.
inline constexpr wchar_t kPictureClass[] = L"SutremoPicture";

class Win32Ui final : public Ui {
public:
    Win32Ui(HINSTANCE instance, LayoutLookup layouts);
    ~Win32Ui() override;
    void Attach(EventSink& sink) { sink_ = &sink; }
    // Dispatches messages until WM_QUIT; returns the exit code.
    int Run();

    // The window of an id while it is open, else nullptr (for tests of the backend).
    HWND Handle(WindowId window) const { return W(window).hwnd; }

    void OpenWindow(WindowId window, bool modal) override;
    void CloseWindow(WindowId window) override;
    bool IsOpen(WindowId window) override;
    std::string Text(ControlRef control) override;
    void SetText(ControlRef control, std::string_view text) override;
    bool Checked(ControlRef control) override;
    void SetChecked(ControlRef control, bool checked) override;
    bool Visible(ControlRef control) override;
    void SetVisible(ControlRef control, bool visible) override;
    bool WindowVisible(WindowId window) override;
    void SetWindowVisible(WindowId window, bool visible) override;
    WindowState State(WindowId window) override;
    void SetState(WindowId window, WindowState state) override;
    int OuterWidth(WindowId window) override;
    int OuterHeight(WindowId window) override;
    void SetOuterWidth(WindowId window, int width) override;
    void SetOuterHeight(WindowId window, int height) override;
    void SetTimerPeriod(ControlRef timer, int milliseconds) override;
    void SetTrayIcon(std::string_view tip) override;
    void ShowPopupMenu(ControlRef menu) override;
    void ShowMessageBox(std::string_view text, MessageKind kind, std::string_view caption) override;
    [[noreturn]] void EndProgram() override;

private:
    // Where a window is in its life, as its events and the first show follow it.
    enum class Phase : std::uint8_t {
        Closed,    // no window
        Creating,  // inside OpenWindow: built, its creation events being raised, not yet shown
        Open,      // moves, clock changes and edits raise events from now on
        Closing,   // CloseWindow called, destruction pending: no more ticks, commands or moves
    };

    struct Window {
        const WindowSpec* spec = nullptr;
        HWND hwnd = nullptr;
        UINT dpi = 96;              // of the display the window is on: its layout's scale
        Phase phase = Phase::Closed;
        bool wantVisible = true;    // what the creation event left for the first show
        bool minimisedRecorded = false;
        // Where PositionChanged last found the window: a WM_MOVE that changes neither (SetMenu
        // moves only the client area) is no move of the window.
        POINT origin{};
        bool iconic = false;
        std::vector<bool> menuVisible;  // by index into spec->menu
        std::vector<int> timerPeriods;  // by index into spec->controls
        std::vector<HWND> controls;     // by index into spec->controls
        std::vector<HWND> disabled;     // windows this modal window disabled
        // The control that had the keyboard focus when the window last stopped being active, or
        // where the focus starts: where it goes back when the window is active again.
        HWND focus = nullptr;
    };

    Window& W(WindowId window) { return windows_[static_cast<std::size_t>(window)]; }
    const Window& W(WindowId window) const { return windows_[static_cast<std::size_t>(window)]; }
    Window* FromHwnd(HWND hwnd);
    // Kept from creation: GetDlgItem asks the window server each time under Wine, and the
    // handlers read controls every second.
    HWND Control(WindowId window, ControlId control) const;

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnMessage(Window& w, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT OnCommand(Window& w, WPARAM wp, LPARAM lp);
    bool MenuItemChoosable(const Window& w, ControlId id) const;
    bool ControlReachable(const Window& w, ControlId id) const;
    bool WindowMoved(Window& w);
    bool Raise(Window& w, Event event);
    void RequestClose(Window& w);
    void DestroyNow(Window& w);
    void RunModalLoop(Window& w);
    // Disables every window of the program but `except` and those that stay usable whatever is
    // open; returns the windows it disabled.
    std::vector<HWND> DisableWindows(const Window* except);
    // The modal window or message box that a click on the tray icon brings back to the front;
    // nullptr when none is open.
    HWND DialogInFront() const;

    // The keyboard (Win32Keyboard.cpp).
    bool Usable(const Window& w, HWND control) const;
    // The next control that Tab (or Shift+Tab) reaches from `from` (nullptr: from the window).
    HWND NextTabStop(const Window& w, HWND from, bool backwards) const;
    // The focus moved by a key: an edit box's text is selected, and focus marks are shown.
    void FocusByKeyboard(Window& w, HWND control);
    // Where the focus goes when the window is active again: where it was, else the first control
    // (nullptr: no control can take it).
    HWND FocusTarget(const Window& w) const;
    // The window's control that has the focus, kept for FocusTarget.
    void NoteFocus(Window& w);
    // The window became active: the focus to FocusTarget, else to the window itself.
    void RestoreFocus(Window& w);
    void StepRadio(Window& w, HWND from, int step);
    void InvalidateCaptionsOf(const Window& w, ControlId control) const;
    static LRESULT CALLBACK ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref);
    static LRESULT CALLBACK CaptionProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref);
    static Win32Ui* OwnerOf(HWND control, Window*& window);

    // Win32Controls.cpp
    void BuildControls(Window& w);
    // Every control and spin arrow placed, sized and given the font for the window's dpi.
    void LayOutControls(Window& w);
    void SetWindowIcons(Window& w);
    // The display's scale changed (WM_DPICHANGED): the suggested rectangle, then a new layout.
    void OnDpiChanged(Window& w, UINT dpi, const RECT& suggested);
    // The default GUI font at a dpi.
    HFONT Font(UINT dpi);
    void RebuildMenu(Window& w);
    HMENU BuildPopup(const Window& w, ControlId parent) const;
    LRESULT OnSpin(Window& w, const NMUPDOWN& change);
    static LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    // Win32Tray.cpp
    void SyncTrayIcon();
    void RemoveTrayIcon();
    void OnTrayMessage(LPARAM lp);
    // The icon's image for a square of that many pixels: the one carried at that size, else one
    // scaled down from a larger one.
    HICON Icon(IconId icon, int size);

    HINSTANCE instance_;
    EventSink* sink_ = nullptr;
    std::array<Window, static_cast<std::size_t>(WindowId::Count)> windows_{};
    HBRUSH faceBrush_;
    HFONT font_;  // the stock font, made for the system dpi
    std::vector<std::pair<UINT, HFONT>> scaledFonts_;  // by dpi, for displays of other scales
    struct LoadedIcon {
        IconId icon;
        int size;
        HICON handle;
    };
    std::vector<LoadedIcon> icons_;
    HBITMAP picture_ = nullptr;
    UINT taskbarCreated_;
    bool trayWanted_ = false;  // SetTrayIcon has been called: the icon should be there
    bool trayAdded_ = false;   // the shell last said yes to an add or an update
    bool trayRetrying_ = false;
    std::wstring trayTip_;
    std::vector<WindowId> modals_;  // modal windows open, the innermost last
    int messageBoxes_ = 0;          // message boxes open
};

}  // namespace sut::win32
