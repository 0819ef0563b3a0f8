// How every window's events reach their handlers: one table per window of (event, control) ->
// handler, searched in order; the first row that matches answers. An event that no row takes is
// answered yes (only CanBeClosed reads the answer). A table holds the ids of its own window only;
// windows of one shape may share a table, since each handler is told which window it serves.
#pragma once

#include "app/App.h"

namespace sut {

// What a handler is handed: the window the event came to, the event, and the value its row binds.
struct Fired {
    WindowId window;
    const Event& event;
    int bound;

    // The bound value as the enum that its row bound (Bind).
    template <class Enum>
    Enum BoundAs() const {
        return static_cast<Enum>(bound);
    }
};

// Answers only CanBeClosed (true lets the window close); other answers are ignored.
using Handler = bool (*)(App& app, const Fired& fired);

template <class Ids>
struct Route {
    EventKind kind;
    Ids control;  // {} for the window's own events (Created, CanBeClosed, ...)
    Handler handler;
    // Handed to the handler, so that one handler serves rows that differ only by it: the
    // password kind of a menu item, say. 0 when the row binds nothing.
    int bound = 0;
};

// The value of an enum as a row binds it.
template <class Enum>
constexpr int Bind(Enum value) {
    return static_cast<int>(value);
}

// `routes`: the window's table.
template <class Routes>
bool Dispatch(const Routes& routes, App& app, WindowId window, const Event& event) {
    for (const auto& r : routes)
        if (r.kind == event.kind && r.control == event.control) return r.handler(app, {window, event, r.bound});
    return true;
}

}  // namespace sut
