#include "schedule/Scheduler.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/layouts/MainWindowLayout.h"
#include "schedule/PowerActions.h"
#include "settings/Numbers.h"

namespace sut {
namespace {

using namespace mainwnd;

// The weekday box of each weekday number (1 = Sunday .. 7 = Saturday); index 0 is unused.
constexpr std::array<ControlRef, 8> kWeekdayBox = {
    SundayBox, SundayBox, MondayBox, TuesdayBox, WednesdayBox, ThursdayBox, FridayBox, SaturdayBox};

constexpr std::int64_t kDayMs = 86'400'000;

std::int64_t MsOfDay(const LocalTime& t) {
    return ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL + t.millisecond;
}

// Hour and minute equal, second at or after: a check that comes late within the minute still
// acts. Out-of-range set values can never be due.
bool IsDue(const LocalTime& now, int hour, int minute, int second) {
    return now.hour == hour && now.minute == minute && now.second >= second;
}

// Milliseconds from now to the start of the next second at which a check could find the set time
// due: the set second today or tomorrow, or within the due minute the next second through :59.
// Negative when it can never be due.
std::int64_t UntilPossiblyDue(const LocalTime& now, int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second > 59) return -1;
    if (IsDue(now, hour, minute, second) && now.second < 59) return 1000 - now.millisecond;
    std::int64_t wait = ((hour * 60 + minute) * 60 + std::max(second, 0)) * 1000LL - MsOfDay(now);
    if (wait <= 0) wait += kDayMs;
    return wait;
}

// The wall-clock second as one number, to tell two checks within the same second apart.
std::int64_t SecondStamp(const LocalTime& t) {
    return ((((t.year * 13LL + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
}

}  // namespace

void Scheduler::OnSwitchClicked() {
    const std::string caption = ui_.Text(SwitchButton);
    if (caption == kApplySwitchOn) ui_.SetText(SwitchButton, kApplySwitchOff);
    else if (caption == kApplySwitchOff) ui_.SetText(SwitchButton, kApplySwitchOn);

    if (ui_.Text(SwitchButton) == kApplySwitchOff) {
        ArmForToday();
        ui_.SetWindowVisible(WindowId::MainWindow, false);
        ui_.SetTrayIcon(kTipScheduled);
    } else {
        ui_.SetText(StatusLabel, "今日无关机事件");
        ui_.SetTrayIcon(kTipIdle);
        StopChecks();
    }
}

void Scheduler::ArmForToday() {
    const int weekday = clock_.Now().weekday;
    if (weekday < 1 || weekday > 7 || !ui_.Checked(kWeekdayBox[weekday])) return;
    lastDueSecond_ = -1;   // a new start: the current second may act again
    CheckScheduledTime();  // starts 时钟1, and acts at once when the set time is already due
}

// Restarts 时钟1 so that it next ticks just after the coming second boundary, or, hidden, just
// after the next second that could be due. Stopping first makes the restart certain: setting the
// period it already has would leave the old phase.
void Scheduler::HoldNextCheck(const LocalTime& now, int hour, int minute, int second) {
    std::int64_t wait = 1000 - now.millisecond;
    if (!ui_.WindowVisible(WindowId::MainWindow)) {
        constexpr std::int64_t kLongest = kLongestSleepMs - kCheckMarginMs;
        const std::int64_t due = UntilPossiblyDue(now, hour, minute, second);
        wait = due < 0 || due > kLongest ? kLongest : due;
    }
    ui_.SetTimerPeriod(CheckTimer, 0);
    ui_.SetTimerPeriod(CheckTimer, static_cast<int>(wait) + kCheckMarginMs);
    checksRunning_ = true;
}

void Scheduler::StopChecks() {
    ui_.SetTimerPeriod(CheckTimer, 0);
    checksRunning_ = false;
}

void Scheduler::CheckScheduledTime() {
    const std::string hour = ui_.Text(HourBox);
    const std::string minute = ui_.Text(MinuteBox);
    const std::string second = ui_.Text(SecondBox);
    const int h = TextToInteger(hour), m = TextToInteger(minute), s = TextToInteger(second);
    // The clock read just before the timer is set: what runs between would make each check late.
    const LocalTime now = clock_.Now();
    HoldNextCheck(now, h, m, s);
    ui_.SetText(StatusLabel, "关机时间为" + hour + ":" + minute + ":" + second);
    if (!IsDue(now, h, m, s)) return;
    // A check at once (the window shown, the clock moved) can share its second with a timed one:
    // each second of the due minute asks once, as checks once a second do.
    const std::int64_t stamp = SecondStamp(now);
    if (stamp == lastDueSecond_) return;
    lastDueSecond_ = stamp;

    if (ui_.Checked(ReminderBox)) {
        ui_.OpenWindow(WindowId::ReminderWindow, false);
        StopChecks();  // the countdown decides from here on
        return;
    }
    RunSavedPowerAction(settings_, power_, "1");  // 时钟1 goes on: every later second asks again
}

void Scheduler::CheckAgainNow() {
    if (checksRunning_) CheckScheduledTime();
}

}  // namespace sut
