// The keyboard: Tab and Shift+Tab in reading order (the layout's TabOrder) rather than in the
// stacking order that the dialog manager walks; the arrows between radio buttons likewise; the
// focus kept per window across activation; Space on the lock picture; a label that stands as a
// check box's caption; and each control's name for a screen reader.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "platform/win32/Accessible.h"
#include "platform/win32/Text.h"
#include "platform/win32/Win32Ui.h"

namespace sut::win32 {

bool Win32Ui::Usable(const Window& w, HWND control) const {
    return control && w.hwnd && IsWindow(control) && IsChild(w.hwnd, control) &&
           IsWindowEnabled(control) && (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE);
}

HWND Win32Ui::NextTabStop(const Window& w, HWND from, bool backwards) const {
    // One stop per control, and one per run of radio buttons: the selected one, or the control
    // that has the focus.
    std::vector<HWND> stops;
    std::ptrdiff_t at = -1;
    const std::vector<const ControlSpec*> order = TabOrder(*w.spec);
    for (std::size_t i = 0; i < order.size();) {
        std::size_t end = i + 1;
        if (order[i]->kind == ControlKind::RadioButton)
            while (end < order.size() && order[end]->kind == ControlKind::RadioButton) ++end;
        HWND stop = nullptr;
        bool holdsFrom = false;
        for (std::size_t k = i; k < end; ++k) {
            const HWND h = Control(w.spec->id, order[k]->id);
            holdsFrom = holdsFrom || (h && h == from);
            if (!Usable(w, h)) continue;
            const bool selected = SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
            if (!stop || (order[k]->kind == ControlKind::RadioButton && selected)) stop = h;
        }
        if (holdsFrom) {
            at = static_cast<std::ptrdiff_t>(stops.size());
            stops.push_back(from);
        } else if (stop) {
            stops.push_back(stop);
        }
        i = end;
    }
    if (stops.empty()) return nullptr;
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    if (at < 0) return backwards ? stops.back() : stops.front();
    return stops[static_cast<std::size_t>((at + (backwards ? n - 1 : 1)) % n)];
}

void Win32Ui::FocusByKeyboard(Window& w, HWND control) {
    if (!control) return;
    SetFocus(control);
    const ControlSpec* c = FindControl(*w.spec, GetDlgCtrlID(control));
    if (c && c->kind == ControlKind::Edit) SendMessageW(control, EM_SETSEL, 0, -1);
    // Focus marks, hidden until the keyboard is used, show from now on.
    SendMessageW(w.hwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

HWND Win32Ui::FocusTarget(const Window& w) const {
    return Usable(w, w.focus) ? w.focus : NextTabStop(w, nullptr, false);
}

void Win32Ui::NoteFocus(Window& w) {
    const HWND focus = GetFocus();
    if (focus && IsChild(w.hwnd, focus)) w.focus = focus;
}

void Win32Ui::RestoreFocus(Window& w) {
    const HWND target = FocusTarget(w);
    SetFocus(target ? target : w.hwnd);
}

void Win32Ui::StepRadio(Window& w, HWND from, int step) {
    const std::vector<const ControlSpec*> order = TabOrder(*w.spec);
    std::vector<HWND> run;
    bool inRun = false;
    for (const ControlSpec* c : order) {
        if (c->kind != ControlKind::RadioButton) {
            if (inRun) break;
            run.clear();
            continue;
        }
        const HWND h = Control(w.spec->id, c->id);
        inRun = inRun || h == from;
        if (Usable(w, h)) run.push_back(h);
    }
    const auto it = std::find(run.begin(), run.end(), from);
    if (!inRun || it == run.end()) return;
    const auto n = static_cast<std::ptrdiff_t>(run.size());
    const HWND next = run[static_cast<std::size_t>(((it - run.begin()) + step + n) % n)];
    FocusByKeyboard(w, next);
    SendMessageW(next, BM_CLICK, 0, 0);  // an arrow selects, as it does in any dialog
}

void Win32Ui::InvalidateCaptionsOf(const Window& w, ControlId control) const {
    for (const ControlSpec& c : w.spec->controls)
        if (c.captionOf == control)
            if (const HWND label = Control(w.spec->id, c.id)) InvalidateRect(label, nullptr, TRUE);
}

Win32Ui* Win32Ui::OwnerOf(HWND control, Window*& window) {
    const HWND parent = GetParent(control);
    auto* self = reinterpret_cast<Win32Ui*>(GetWindowLongPtrW(parent, GWLP_USERDATA));
    window = self ? self->FromHwnd(parent) : nullptr;
    return window ? self : nullptr;
}

LRESULT CALLBACK Win32Ui::ControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    const auto& c = *reinterpret_cast<const ControlSpec*>(ref);
    Window* w = nullptr;
    Win32Ui* self = OwnerOf(h, w);
    if (!self) return DefSubclassProc(h, msg, wp, lp);
    switch (msg) {
    case WM_GETDLGCODE: {
        // Tab, and the arrows between radio buttons, come here rather than to the dialog manager.
        LRESULT code = DefSubclassProc(h, msg, wp, lp) | DLGC_WANTTAB;
        if (c.kind == ControlKind::RadioButton) code |= DLGC_WANTARROWS;
        return code;
    }
    case WM_KEYDOWN:
        if (wp == VK_TAB && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
            self->FocusByKeyboard(*w, self->NextTabStop(*w, h, GetKeyState(VK_SHIFT) < 0));
            return 0;
        }
        if (c.kind == ControlKind::RadioButton && wp >= VK_LEFT && wp <= VK_DOWN) {
            self->StepRadio(*w, h, wp == VK_LEFT || wp == VK_UP ? -1 : 1);
            return 0;
        }
        // Space presses the picture, as it pushes a button.
        if (c.kind == ControlKind::Picture && wp == VK_SPACE) {
            if (w->phase != Phase::Closing && self->ControlReachable(*w, c.id))
                self->Raise(*w, {EventKind::LeftButtonDown, c.id});
            return 0;
        }
        break;
    case WM_CHAR:
        if (wp == L'\t' || (c.kind == ControlKind::Picture && wp == L' ')) return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
        self->InvalidateCaptionsOf(*w, c.id);
        if (c.kind == ControlKind::Picture) InvalidateRect(h, nullptr, FALSE);
        break;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lp) == OBJID_CLIENT && !c.accessibleName.empty())
            if (const LRESULT answer = AccessibleWithName(h, wp, Wide(c.accessibleName))) return answer;
        break;
    default: break;
    }
    return DefSubclassProc(h, msg, wp, lp);
}

// A label standing as a control's caption shows that control's focus mark around its text, where
// a caption of the control's own would show it.
LRESULT CALLBACK Win32Ui::CaptionProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    const LRESULT result = DefSubclassProc(h, msg, wp, lp);
    const auto target = reinterpret_cast<HWND>(ref);
    if (msg != WM_PAINT || GetFocus() != target ||
        (SendMessageW(target, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS))
        return result;
    const int n = GetWindowTextLengthW(h);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(h, text.data(), n + 1)));
    RECT client, around{};
    GetClientRect(h, &client);
    const HDC dc = GetDC(h);
    const HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &around, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    IntersectRect(&around, &around, &client);
    DrawFocusRect(dc, &around);
    SelectObject(dc, oldFont);
    ReleaseDC(h, dc);
    return result;
}

}  // namespace sut::win32
