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

// The moments at which the wall clock shows a reading (ReadingMs), earliest first: as a rule one,
// none where a change to daylight-saving time skips the reading, two where the change back shows
// it again. Tried with the offsets from UTC in force a day before and a day after, which are the
// two either side of any one change.
int MomentsOf(Clock& clock, std::int64_t reading, std::int64_t (&moments)[2]) {
    int n = 0;
    for (const std::int64_t probe : {reading - kDayMs, reading + kDayMs}) {
        const LocalTime there = clock.At(probe);
        const std::int64_t moment = reading - (ReadingMs(there) - there.utcMs);
        if (ReadingMs(clock.At(moment)) != reading || (n == 1 && moments[0] == moment)) continue;
        moments[n++] = moment;
    }
    if (n == 2 && moments[1] < moments[0]) std::swap(moments[0], moments[1]);
    return n;
}

// Milliseconds from now to the start of the next second at which a check could find the set time
// due: within the due minute the next second through :59, otherwise the set second, today (where
// the clock shows it again after a change back from daylight-saving time, also after it has
// passed once) or tomorrow. Taken between moments, not readings: across a daylight-saving change
// the readings' difference is an hour off, whether or not anything announces the change. A set
// second that the clock skips is not due that day, as for a check every second: none sees it.
// Negative when it can never be due.
std::int64_t UntilPossiblyDue(Clock& clock, const LocalTime& now, int hour, int minute, int second) {
    // A negative second is due from the minute's start on.
    if (!IsTimeOfDay(hour, minute, std::max(second, 0))) return -1;
    if (IsDue(now, hour, minute, second) && now.second < kLastSecond) return 1000 - now.millisecond;
    const std::int64_t today =
        ReadingMs(now) - MsOfDay(now) + ((hour * 60 + minute) * 60 + std::max(second, 0)) * 1000LL;
    for (const std::int64_t reading : {today, today + kDayMs}) {
        std::int64_t moments[2];
        const int n = MomentsOf(clock, reading, moments);
        for (int i = 0; i < n; ++i)
            if (moments[i] > now.utcMs) return moments[i] - now.utcMs;
    }
    return kDayMs;  // skipped today and tomorrow: ask again after the longest sleep
}

}  // namespace

void Scheduler::OnSwitchClicked() {
    const std::string caption = ui_.Text(SwitchButton);
    if (caption == kSwitchedOffCaption) ui_.SetText(SwitchButton, kSwitchedOnCaption);
    else if (caption == kSwitchedOnCaption) ui_.SetText(SwitchButton, kSwitchedOffCaption);

    if (ui_.Text(SwitchButton) == kSwitchedOnCaption) {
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

// The next check just after the coming second boundary, or, hidden, just after the next second
// that could be due.
void Scheduler::HoldNextCheck(const LocalTime& now, int hour, int minute, int second) {
    std::int64_t wait = 1000 - now.millisecond;
    if (!ui_.WindowVisible(WindowId::MainWindow)) {
        constexpr std::int64_t kLongest = kLongestSleepMs - kCheckMarginMs;
        const std::int64_t due = UntilPossiblyDue(clock_, now, hour, minute, second);
        wait = due < 0 || due > kLongest ? kLongest : due;
    }
    HoldCheckFor(wait);
}

// Restarts 时钟1 so that it next ticks the margin after `wait`. Stopping first makes the restart
// certain: setting the period it already has would leave the old phase.
void Scheduler::HoldCheckFor(std::int64_t wait) {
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
    // A check at once (the window shown, the clock moved) can share its second with a timed one:
    // each second of the due minute asks once, as checks once a second do. A second before the
    // last one asked means that the clock went back: the seconds after it come again, and a check
    // every second would ask in them again.
    const std::int64_t thisSecond = ReadingMs(now) / 1000;
    if (thisSecond < lastDueSecond_) lastDueSecond_ = -1;
    if (!IsDue(now, h, m, s) || thisSecond == lastDueSecond_) return;
    lastDueSecond_ = thisSecond;

    if (ui_.Checked(ReminderBox)) {
        ui_.OpenWindow(WindowId::ReminderWindow, false);
        StopChecks();  // the countdown decides from here on
        return;
    }
    RunSavedPowerAction(settings_, power_);  // 时钟1 goes on: every later second asks again
}

void Scheduler::CheckAgainNow() {
    if (checksRunning_) CheckScheduledTime();
}

// Not at once: whoever sets the boxes sets them one by one, and a check between two of them would
// judge a time nobody set (the new hour and minute with the old second can be due at once).
// Within the second, as a check every second would see the change.
void Scheduler::TimeBoxChanged() {
    if (checksRunning_) HoldCheckFor(1000 - clock_.Now().millisecond);
}

}  // namespace sut
