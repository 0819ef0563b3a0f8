#include "app/App.h"

#include "app/MainWindow.h"
#include "app/PasswordWindows.h"
#include "app/Routes.h"
#include "platform/layouts/ReminderLayout.h"

namespace sut {
namespace {

using namespace reminderwnd;

constexpr Route<reminderwnd::Id> kReminderRoutes[] = {
    {EventKind::Created, {}, Call<&App::reminder, &Reminder::LoadCountdown>},
    {EventKind::Periodic, CountdownTimer, Call<&App::reminder, &Reminder::CountDown>},
    {EventKind::Clicked, ActNowButton, Call<&App::reminder, &Reminder::ActNow>},
    {EventKind::Clicked, GiveUpButton, Call<&App::reminder, &Reminder::GiveUp>},
    // The title bar's close button closes the window and does nothing else.
};

}  // namespace

bool App::Handle(WindowId window, const Event& event) {
    switch (window) {
    case WindowId::MainWindow: return Dispatch(MainWindowRoutes(), *this, event);
    case WindowId::ReminderWindow: return Dispatch(kReminderRoutes, *this, event);
    default: return Dispatch(PasswordWindowRoutes(window), *this, event);
    }
}

void StartProgram(App& app) { app.ui.OpenWindow(WindowId::MainWindow, false); }

}  // namespace sut
