#include "support/RealInput.h"

#include <commctrl.h>

#include <cstdlib>
#include <vector>

#include "support/Pump.h"

namespace sut::support {
namespace {

// A motion of the pointer, as the mouse makes it (Wine follows the window under the pointer only
// from real motion, not from SetCursorPos), then waits until it has arrived: the scaling to
// absolute units may put it a pixel off.
void MovePointer(POINT at) {
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN));
    move.mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &move, sizeof(INPUT));
    PumpUntil([at] {
        POINT now{};
        GetCursorPos(&now);
        return std::abs(now.x - at.x) <= 1 && std::abs(now.y - at.y) <= 1;
    }, 5000);
}

// The presses carry the position too: one that took the pointer's last position would land where
// the pointer was when the machine was slow to follow a move.
void PressAt(POINT at, bool right = false) {
    INPUT press[2] = {};
    for (INPUT& i : press) {
        i.type = INPUT_MOUSE;
        i.mi.dx = MulDiv(at.x, 65536, GetSystemMetrics(SM_CXSCREEN));
        i.mi.dy = MulDiv(at.y, 65536, GetSystemMetrics(SM_CYSCREEN));
    }
    press[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE |
                          static_cast<DWORD>(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN);
    press[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE |
                          static_cast<DWORD>(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
    SendInput(2, press, sizeof(INPUT));
}

bool warmClicked = false;

LRESULT CALLBACK WarmUpProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONUP) warmClicked = true;
    return DefWindowProcW(h, msg, wp, lp);
}

// Under Wine the first click on a new display may go astray (seen: about one start in two, the
// window under the pointer activated but its button not clicked). One is spent on a window of
// this thread's own before the first real one, and waited for.
void WarmUp() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSW wc{};
    wc.lpfnWndProc = WarmUpProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SutremoTestWarmUp";
    RegisterClassW(&wc);
    const HWND h = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64,
                                   nullptr, nullptr, wc.hInstance, nullptr);
    for (int attempt = 0; attempt < 3 && !warmClicked; ++attempt) {
        MovePointer({32, 32});
        PressAt({32, 32});
        PumpUntil([] { return warmClicked; }, 2000);
    }
    DestroyWindow(h);
    Pump();
}

}  // namespace

void ClickAt(HWND h) {
    WarmUp();
    // The pointer first, and the presses once it is there, as a hand moves and then clicks. The
    // window under the pointer follows the motion a moment after the pointer itself: a button
    // shows it by taking its hover state, and is clicked only then.
    RECT r;
    GetWindowRect(h, &r);
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    MovePointer(at);
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (lstrcmpiW(cls, L"Button") == 0) {
        PumpUntil([h] { return (SendMessageW(h, BM_GETSTATE, 0, 0) & BST_HOT) != 0; }, 5000);
    }
    PressAt(at);
}

void RightClickAt(POINT at) {
    WarmUp();
    MovePointer(at);
    PressAt(at, true);
}

void PressKey(WORD vk, bool shift) {
    std::vector<INPUT> in;
    auto key = [&](WORD k, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    if (shift) key(VK_SHIFT, false);
    key(vk, false);
    key(vk, true);
    if (shift) key(VK_SHIFT, true);
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

}  // namespace sut::support
