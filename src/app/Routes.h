// How every window's events reach their handlers: one table per window of (event, control) ->
// handler, searched in order; the first row that matches answers. An event that no row takes is
// answered yes (only CanBeClosed reads the answer). A table holds the ids of its own window only.
#pragma once

#include <span>

#include "app/App.h"

namespace sut {

using Handler = bool (*)(App& app, const Event& event);

template <class Ids>
struct Route {
    EventKind kind;
    Ids control;  // {} for the window's own events (Created, CanBeClosed, ...)
    Handler handler;
};

// A row for a step that needs nothing of the event; it answers yes.
template <void (*Step)(App&)>
bool Do(App& app, const Event&) {
    Step(app);
    return true;
}

// The same for a step of one of the App's objects, such as &App::scheduler.
template <auto Part, auto Step>
bool Call(App& app, const Event&) {
    ((app.*Part).*Step)();
    return true;
}

// `routes`: one window's table, or a span of it.
template <class Routes>
bool Dispatch(const Routes& routes, App& app, const Event& event) {
    for (const auto& r : routes)
        if (r.kind == event.kind && r.control == event.control) return r.handler(app, event);
    return true;
}

}  // namespace sut
