#include "app/MainWindow.h"

#include "app/ClockText.h"
#include "app/Lock.h"
#include "app/PasswordWindows.h"
#include "app/ScheduleSettings.h"
#include "app/Tray.h"
#include "settings/PasswordStore.h"

namespace sut {
namespace {

using namespace mainwnd;

// 时钟2 runs only while the window is shown: nobody sees the label otherwise. Each tick is held
// just after a wall-clock second, as the scheduler's checks are, so that the label changes with
// the second; a plain 1000 ms timer keeps the phase it started with, and drifts.
constexpr int kClockSlackMs = 50;  // a tick this late keeps the period: no re-arming

void ShowClock(App& app, const LocalTime& now) {
    app.ui.SetText(ClockLabel, DateTimeText(now) + WeekdayName(now.weekday));
}

void OnClockTick(App& app) {
    const LocalTime now = app.clock.Now();
    ShowClock(app, now);
    const int late = now.millisecond - kCheckMarginMs;
    app.ui.SetTimerPeriod(ClockTimer, late >= 0 && late < kClockSlackMs
                                          ? 1000 : 1000 - now.millisecond + kCheckMarginMs);
}

void OnVisibilityChanged(App& app, bool shown) {
    if (!shown) {
        app.ui.SetTimerPeriod(ClockTimer, 0);
        return;
    }
    OnClockTick(app);  // the current second from the first moment on
    app.scheduler.CheckAgainNow();
}

void OnClockChanged(App& app) {
    if (app.ui.WindowVisible(WindowId::MainWindow)) OnClockTick(app);
    app.scheduler.CheckAgainNow();
}

void OnCreated(App& app) {
    UpdateClockLabel(app);
    LoadScheduleSettings(app);
}

bool CloseRequested(App& app, const Event&) { return MainWindowCanBeClosed(app); }

bool TrayEventCame(App& app, const Event& event) {
    OnTrayEvent(app, event.code);
    return true;
}

bool VisibilityChanged(App& app, const Event& event) {
    OnVisibilityChanged(app, event.code != 0);
    return true;
}

constexpr Route<Id> kRoutes[] = {
    {EventKind::Created, {}, Do<OnCreated>},
    {EventKind::CanBeClosed, {}, CloseRequested},
    {EventKind::PositionChanged, {}, Do<OnMainWindowMoved>},
    {EventKind::TrayEvent, {}, TrayEventCame},
    {EventKind::Periodic, ClockTimer, Do<OnClockTick>},
    {EventKind::ClockChanged, {}, Do<OnClockChanged>},
    {EventKind::VisibilityChanged, {}, VisibilityChanged},
    {EventKind::Periodic, CheckTimer, Call<&App::scheduler, &Scheduler::CheckScheduledTime>},
    {EventKind::TextChanged, HourBox, Call<&App::scheduler, &Scheduler::TimeBoxChanged>},
    {EventKind::TextChanged, MinuteBox, Call<&App::scheduler, &Scheduler::TimeBoxChanged>},
    {EventKind::TextChanged, SecondBox, Call<&App::scheduler, &Scheduler::TimeBoxChanged>},
    {EventKind::Clicked, SwitchButton, Call<&App::scheduler, &Scheduler::OnSwitchClicked>},
    {EventKind::Clicked, SaveButton, Do<SaveScheduleSettings>},
    {EventKind::Clicked, LockButton, Do<EnterLockMode>},
    {EventKind::Selected, 锁定, Do<EnterLockMode>},
    {EventKind::LeftButtonDown, LockPicture, Do<OpenUnlockPrompt>},
    {EventKind::Selected, 解锁, Do<OpenUnlockPrompt>},
    {EventKind::Selected, 退出, Do<ExitCommand>},
    {EventKind::Selected, 关于, Do<ShowAboutBox>},
    {EventKind::Selected, 设置软件启动密码, Do<OpenSetPasswordWindow<PasswordKind::Start>>},
    {EventKind::Selected, 清除软件启动密码, Do<ClearPasswordItem<PasswordKind::Start>>},
    {EventKind::Selected, 设置软件锁定密码, Do<OpenSetPasswordWindow<PasswordKind::Lock>>},
    {EventKind::Selected, 清除软件锁定密码, Do<ClearPasswordItem<PasswordKind::Lock>>},
    {EventKind::Selected, 设置软件退出密码, Do<OpenSetPasswordWindow<PasswordKind::Exit>>},
    {EventKind::Selected, 清除软件退出密码, Do<ClearPasswordItem<PasswordKind::Exit>>},
};

}  // namespace

std::span<const Route<Id>> MainWindowRoutes() { return kRoutes; }

void UpdateClockLabel(App& app) { ShowClock(app, app.clock.Now()); }

void ShowAboutBox(App& app) {
    app.ui.ShowMessageBox("程序作者：Orvandel\r\n\r\n联系邮箱：sutremo@orvandel.example",
                          MessageKind::Information, "关于");
}

void ExitCommand(App& app) {
    if (!IsPasswordSet(app.settings, PasswordKind::Exit)) app.ui.EndProgram();
    app.ui.OpenWindow(WindowId::ExitPasswordPrompt, true);
}

}  // namespace sut
