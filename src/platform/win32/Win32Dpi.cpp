// The dpi queries that exist only on newer Windows are looked up at run time: the program must
// start on Windows 7, whose user32 has none of them.
#include "platform/win32/Dpi.h"
#include "platform/win32/SystemFunction.h"

namespace sut::win32 {

UINT SystemDpi() {
    static const UINT dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int d = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kLayoutDpi;
        if (screen) ReleaseDC(nullptr, screen);
        return d > 0 ? static_cast<UINT>(d) : static_cast<UINT>(kLayoutDpi);
    }();
    return dpi;
}

UINT WindowDpi(HWND window) {
    static const auto getDpiForWindow = SystemFunction<UINT(HWND)>(L"user32.dll", "GetDpiForWindow");
    const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dpi ? dpi : SystemDpi();
}

void EnableNonClientScaling(HWND window) {
    static const auto enable = SystemFunction<BOOL(HWND)>(L"user32.dll", "EnableNonClientDpiScaling");
    if (enable) enable(window);
}

}  // namespace sut::win32
