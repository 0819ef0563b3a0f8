/*
 * Routes the reminder window's events to the app's one Reminder, which keeps its state between
 * events: creation loads the countdown, each tick of the countdown timer counts down, and the two
 * buttons act now or give up.
 */
#include "app/ReminderWindow.h"

namespace sut {
namespace {

using namespace reminderwnd;

bool Created(App& app, const Fired&) {
    app.reminder.LoadCountdown();
    return true;
}

bool CountdownTicked(App& app, const Fired&) {
    app.reminder.CountDown();
    return true;
}

bool ActNowClicked(App& app, const Fired&) {
    app.reminder.ActNow();
    return true;
}

bool GiveUpClicked(App& app, const Fired&) {
    app.reminder.GiveUp();
    return true;
}

constexpr Route<Id> kRoutes[] = {
    {EventKind::Created, {}, Created},
    {EventKind::Periodic, CountdownTimer, CountdownTicked},
    {EventKind::Clicked, ActNowButton, ActNowClicked},
    {EventKind::Clicked, GiveUpButton, GiveUpClicked},
    // The title bar's close button closes the window and does nothing else.
};

}  // namespace

std::span<const Route<Id>> ReminderWindowRoutes() { return kRoutes; }

}  // namespace sut
