/*
 * MainWindow's route table and its handlers: most of them forward to the scheduler, the lock, the
 * tray, the password items or the schedule settings, while the clock label is kept here.
 * ClockTimer runs only while the window is shown, and it is re-armed on each tick so that ticks
 * stay just after the wall-clock second. Showing the window and a change of the system clock both
 * redraw the label at once and make the scheduler check again.
 */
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
    // late is how far the tick came past the second's check margin. With a margin M, a tick at
    // M+200 ms gives late 200, which is outside the slack, so the period is 1000-(M+200)+M = 800
    // ms and the next tick lands at M past the next second. A tick at M-10 ms gives 1010 ms, and a
    // tick at M+20 ms keeps 1000 ms.
    const int late = now.millisecond - kCheckMarginMs;
    app.ui.SetTimerPeriod(ClockTimer, late >= 0 && late < kClockSlackMs
                                          ? 1000 : 1000 - now.millisecond + kCheckMarginMs);
}

// The settings load's later steps can open the start prompt modally (see CheckStartupPasswords).
bool Created(App& app, const Fired&) {
    UpdateClockLabel(app);
    LoadScheduleSettings(app);
    return true;
}

bool ClockTicked(App& app, const Fired&) {
    OnClockTick(app);
    return true;
}

bool VisibilityChanged(App& app, const Fired& fired) {
    // Period 0 stops ClockTimer; OnClockTick arms it again on the next show.
    if (fired.event.code == 0) {  // hidden
        app.ui.SetTimerPeriod(ClockTimer, 0);
        return true;
    }
    OnClockTick(app);  // the current second from the first moment on
    app.scheduler.CheckAgainNow();
    return true;
}

bool ClockChanged(App& app, const Fired&) {
    // Only while shown: OnClockTick re-arms ClockTimer, so it would restart the timer behind a
    // hidden window.
    if (app.ui.WindowVisible(WindowId::MainWindow)) OnClockTick(app);
    app.scheduler.CheckAgainNow();
    return true;
}

bool CheckTimerTicked(App& app, const Fired&) {
    app.scheduler.CheckScheduledTime();
    return true;
}

bool TimeBoxChanged(App& app, const Fired&) {
    app.scheduler.TimeBoxChanged();
    return true;
}

bool SwitchClicked(App& app, const Fired&) {
    app.scheduler.OnSwitchClicked();
    return true;
}

bool SaveClicked(App& app, const Fired&) {
    SaveScheduleSettings(app);
    return true;
}

bool AboutSelected(App& app, const Fired&) {
    app.ui.ShowMessageBox("程序作者：Orvandel\r\n\r\n联系邮箱：sutremo@orvandel.example",
                          MessageKind::Information, "关于");
    return true;
}

bool ExitSelected(App& app, const Fired&) {
    if (!IsPasswordSet(app.settings, PasswordKind::Exit)) app.ui.EndProgram();
    app.ui.OpenWindow(WindowId::ExitPasswordPrompt, true);
    return true;
}

// Each row holds an event kind, the control or timer it comes from ({} for the window itself), the
// handler, and an optional bound value. Rows of the same kind differ by control, as with the two
// timers and the three time boxes; the lock button and the lock item share EnterLockMode.
constexpr Route<Id> kRoutes[] = {
    {EventKind::Created, {}, Created},
    {EventKind::CanBeClosed, {}, MainWindowCanBeClosed},
    {EventKind::PositionChanged, {}, MainWindowMoved},
    {EventKind::TrayEvent, {}, TrayEventCame},
    {EventKind::Periodic, ClockTimer, ClockTicked},
    {EventKind::ClockChanged, {}, ClockChanged},
    {EventKind::VisibilityChanged, {}, VisibilityChanged},
    {EventKind::Periodic, CheckTimer, CheckTimerTicked},
    {EventKind::TextChanged, HourBox, TimeBoxChanged},
    {EventKind::TextChanged, MinuteBox, TimeBoxChanged},
    {EventKind::TextChanged, SecondBox, TimeBoxChanged},
    {EventKind::Clicked, SwitchButton, SwitchClicked},
    {EventKind::Clicked, SaveButton, SaveClicked},
    {EventKind::Clicked, LockButton, EnterLockMode},
    {EventKind::Selected, 锁定, EnterLockMode},
    {EventKind::LeftButtonDown, LockPicture, OpenUnlockPrompt},
    {EventKind::Selected, 解锁, OpenUnlockPrompt},
    {EventKind::Selected, 退出, ExitSelected},
    {EventKind::Selected, 关于, AboutSelected},
    {EventKind::Selected, 设置软件启动密码, OpenSetPasswordWindow, Bind(PasswordKind::Start)},
    {EventKind::Selected, 清除软件启动密码, ClearPasswordItem, Bind(PasswordKind::Start)},
    {EventKind::Selected, 设置软件锁定密码, OpenSetPasswordWindow, Bind(PasswordKind::Lock)},
    {EventKind::Selected, 清除软件锁定密码, ClearPasswordItem, Bind(PasswordKind::Lock)},
    {EventKind::Selected, 设置软件退出密码, OpenSetPasswordWindow, Bind(PasswordKind::Exit)},
    {EventKind::Selected, 清除软件退出密码, ClearPasswordItem, Bind(PasswordKind::Exit)},
};

}  // namespace

std::span<const Route<Id>> MainWindowRoutes() { return kRoutes; }

void UpdateClockLabel(App& app) { ShowClock(app, app.clock.Now()); }

}  // namespace sut
