/*
 * Keeps every window in a fixed array indexed by WindowId, with its properties and timers built
 * from its layout at each opening, and passes events to the program through the attached sink.
 * OpenWindow raises Created, then PositionChanged and VisibilityChanged while the window stays
 * open; for a modal window it then calls onModal and closes the window before returning. Advance
 * walks the fake clock from one due timer tick to the next, moving the wall clock and the elapsed
 * time by the same step.
 */
#include "FakeUi.h"

#include <stdexcept>

#include "platform/layouts/Layouts.h"

namespace sut::test {

// A control missing from the window's properties throws, naming the id and the window's layout, so
// a test that names a wrong control fails at once.
FakeUi::Prop& FakeUi::P(ControlRef control) {
    Win& w = W(control.window());
    auto it = w.props.find(control.id());
    if (it == w.props.end())
        throw std::logic_error("no control " + std::to_string(control.id()) + " in " +
                               std::string(LayoutOf(control.window()).name));
    return it->second;
}

bool FakeUi::Raise(WindowId window, Event event) {
    if (!W(window).open) throw std::logic_error("event for a closed window");
    return sink_->Handle(window, event);
}

bool FakeUi::RequestClose(WindowId window) {
    if (!Raise(window, {EventKind::CanBeClosed})) return false;
    CloseWindow(window);
    return true;
}

void FakeUi::OpenWindow(WindowId window, bool modal) {
    Win& w = W(window);
    if (w.open) return;  // already open: only brought to the front
    const WindowSpec& spec = LayoutOf(window);
    // A reopened window starts afresh: the properties, timers and state of its last opening are
    // dropped.
    w = Win{};
    w.open = true;
    w.visible = true;
    w.creating = true;
    w.modal = modal;
    w.width = spec.width;
    w.height = spec.height;
    for (const ControlSpec& c : spec.controls) {
        if (c.kind == ControlKind::Timer) {
            // The first tick falls one period after opening, in elapsed time: a period of 1000
            // opened at 500 is due at 1500.
            w.timers[c.id] = {c.period, clock_.elapsedMs + c.period, 0};
            continue;
        }
        w.props[c.id] = {std::string(c.caption), (c.flags & kChecked) != 0, (c.flags & kHidden) == 0};
    }
    for (const MenuSpec& m : spec.menu) w.props[m.id] = {std::string(m.caption), false, m.visible};
    opened.push_back(window);
    sink_->Handle(window, {EventKind::Created});
    W(window).creating = false;
    // A Created handler that closed the window stops the later events.
    if (!W(window).open) return;
    sink_->Handle(window, {EventKind::PositionChanged});
    // Then shown, unless the creation event hid it.
    if (W(window).open && W(window).visible) sink_->Handle(window, {EventKind::VisibilityChanged, 0, 1});
    if (!modal || !W(window).open) return;
    if (onModal) onModal(window);
    if (W(window).open) RequestClose(window);
    if (W(window).open) CloseWindow(window);  // a window that refuses: gone with its caller
}

void FakeUi::CloseWindow(WindowId window) {
    Win& w = W(window);
    w.open = false;
    w.visible = false;
    w.timers.clear();
}

void FakeUi::SetText(ControlRef control, std::string_view text) {
    P(control).text = text;
    const ControlSpec* c = FindControl(LayoutOf(control.window()), control.id());
    // Only edit boxes raise TextChanged, and never during creation, so the layout's captions and
    // the Created handler's texts raise nothing.
    if (c && c->kind == ControlKind::Edit && !W(control.window()).creating)
        sink_->Handle(control.window(), {EventKind::TextChanged, control.id()});
}

void FakeUi::SetWindowVisible(WindowId window, bool visible) {
    Win& w = W(window);
    if (!w.open || w.visible == visible) return;
    w.visible = visible;
    if (!w.creating) sink_->Handle(window, {EventKind::VisibilityChanged, 0, visible ? 1 : 0});
}

void FakeUi::SetState(WindowId window, WindowState state) {
    Win& w = W(window);
    w.state = state;
}

void FakeUi::SetTimerPeriod(ControlRef timer, int milliseconds) {
    Timer& t = W(timer.window()).timers[timer.id()];
    // Setting a running timer's own period again keeps its phase; any other value restarts the
    // count from now, and zero or less stops the timer, as Advance skips a period of 0.
    if (milliseconds == t.period && milliseconds > 0) return;
    t.period = milliseconds > 0 ? milliseconds : 0;
    t.due = clock_.elapsedMs + t.period;
}

int FakeUi::TimerPeriod(ControlRef timer) {
    auto& timers = W(timer.window()).timers;
    auto it = timers.find(timer.id());
    return it == timers.end() ? 0 : it->second.period;
}

int FakeUi::Ticks(ControlRef timer) {
    auto& timers = W(timer.window()).timers;
    auto it = timers.find(timer.id());
    return it == timers.end() ? 0 : it->second.ticks;
}

void FakeUi::Advance(std::int64_t milliseconds) {
    const std::int64_t end = clock_.elapsedMs + milliseconds;
    for (;;) {
        // The earliest running timer due by the end; ties go to the lower window and id.
        WindowId nextWindow{};
        ControlId nextTimer = 0;
        // One past the end means no timer was found; a timer due exactly at the end still ticks.
        std::int64_t nextDue = end + 1;
        for (std::size_t i = 0; i < windows_.size(); ++i)
            for (auto& [id, t] : windows_[i].timers)
                if (t.period > 0 && t.due < nextDue) {
                    nextDue = t.due;
                    nextWindow = static_cast<WindowId>(i);
                    nextTimer = id;
                }
        if (nextDue > end) break;
        // The wall clock moves by the same step as elapsed time, keeping any gap a test set: with
        // both at 0 and a 1000 ms timer, Advance(2500) ticks at 1000 and 2000 and leaves both
        // clocks 2500 further on.
        clock_.nowMs += nextDue - clock_.elapsedMs;
        clock_.elapsedMs = nextDue;
        Timer& t = W(nextWindow).timers[nextTimer];
        // The next due time counts from this due time, not from the handler's work, so ticks do
        // not drift.
        t.due += t.period;
        ++t.ticks;
        sink_->Handle(nextWindow, {EventKind::Periodic, nextTimer});
    }
    clock_.nowMs += end - clock_.elapsedMs;
    clock_.elapsedMs = end;
}

void FakeUi::ShowMessageBox(std::string_view text, MessageKind kind, std::string_view caption) {
    messages.push_back({std::string(text), kind, std::string(caption)});
    if (onMessageBox) onMessageBox(messages.back());
}

void FakeUi::EndProgram() {
    ended = true;
    throw ProgramEnded{};
}

}  // namespace sut::test
