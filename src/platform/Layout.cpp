/*
 * Looks up controls and menu items of a window table by id, places a control in client
 * coordinates, and derives the Tab order: focusable controls are sorted by their vertical middle,
 * gathered into rows, and each row is sorted left to right.
 */
#include "platform/Layout.h"

#include <algorithm>

namespace sut {

const ControlSpec* FindControl(const WindowSpec& spec, ControlId id) {
    for (const ControlSpec& c : spec.controls)
        if (c.id == id) return &c;
    return nullptr;
}

const MenuSpec* FindMenuItem(const WindowSpec& spec, ControlId id) {
    for (const MenuSpec& m : spec.menu)
        if (m.id == id) return &m;
    return nullptr;
}

Point ClientPosition(const WindowSpec& spec, const ControlSpec& control) {
    Point p{control.x, control.y};
    // Only one group offset is added; a parent id that matches no control leaves the control's own
    // coordinates.
    if (const ControlSpec* group = control.parent ? FindControl(spec, control.parent) : nullptr) {
        p.x += group->x;
        p.y += group->y;
    }
    return p;
}

bool TakesFocus(const ControlSpec& control) {
    switch (control.kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Edit:
    case ControlKind::Picture: return true;
    case ControlKind::Label:
    case ControlKind::GroupBox:
    case ControlKind::Timer: return false;
    }
    return false;
}

std::vector<const ControlSpec*> TabOrder(const WindowSpec& spec) {
    struct Placed {
        const ControlSpec* control;
        int top, bottom, middle2, x;  // middle2: twice the middle, to stay in whole numbers
    };
    std::vector<Placed> placed;
    for (const ControlSpec& c : spec.controls) {
        if (!TakesFocus(c)) continue;
        const Point at = ClientPosition(spec, c);
        // Example: y 10 and height 21 give middle2 41, where the middle itself, 20.5, is not
        // whole.
        placed.push_back({&c, at.y, at.y + c.height, 2 * at.y + c.height, at.x});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.middle2 < b.middle2; });
    auto spans = [](const Placed& p, int middle2) {
        return 2 * p.top <= middle2 && middle2 < 2 * p.bottom;
    };
    std::vector<const ControlSpec*> order;
    for (std::size_t first = 0; first < placed.size();) {
        std::size_t end = first + 1;
        // A row grows while each next control and the row's first control contain each other's
        // middle: tops 10 and 12 with heights 20 give middle2 40 and 44, each inside the other, so
        // one row.
        while (end < placed.size() && spans(placed[first], placed[end].middle2) &&
               spans(placed[end], placed[first].middle2))
            ++end;
        // Stable, so controls at the same x keep the order of the middle sort.
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(first),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.x < b.x; });
        for (std::size_t i = first; i < end; ++i) order.push_back(placed[i].control);
        first = end;
    }
    return order;
}

}  // namespace sut
