// Real input, as the mouse and the keyboard deliver it (SendInput): it reaches the window under
// the pointer or the one with the focus, and a disabled window takes none of it. The thread that
// owns the window must be taking messages: another process, or this one pumping.
#pragma once

#include <windows.h>

namespace sut::support {

// The left button, in the middle of the window.
void ClickAt(HWND h);
// The right button, at a point of the screen (a tray icon, which has no window of its own).
void RightClickAt(POINT at);
void PressKey(WORD vk, bool shift = false);

}  // namespace sut::support
