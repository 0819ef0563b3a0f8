// Automatic shut-down: switched by the button 应用, checked by 时钟1.
//
// The on/off state is the caption of 应用 and nothing else; the set time, the reminder box and
// today's weekday box are read from MainWindow at the moment of use, the action from close.ini.
//
// While MainWindow is shown the checks come once a second, so that the status line follows the
// boxes as they are edited. Hidden, nothing can be seen and nothing edited: a check sleeps until
// the next second at which the set time could be due (and at most kLongestSleepMs), so that the
// program costs next to nothing until it acts. Within the due minute that is every second, as
// before. The sleep is measured between moments, not clock readings, so a daylight-saving change
// does not stretch it. Whenever the wall clock may have moved, and when the window is shown, a
// check runs at once, and a time box changed by anyone brings a check within the second: the
// decision is the one a check every second would have made.
#pragma once

#include <cstdint>

#include "platform/Clock.h"
#include "platform/Power.h"
#include "platform/Ui.h"
#include "settings/Paths.h"

namespace sut {

// 时钟1 is held just after the start of each wall-clock second, by this much. A plain 1000 ms
// timer keeps an arbitrary phase against the clock's seconds, so near a boundary a late tick can
// put two checks into one second and none into the next; the set second would pass unchecked.
inline constexpr int kCheckMarginMs = 20;
// The longest sleep between two checks while hidden: two wake-ups a minute. A move of the wall
// clock that Windows does not announce is seen within it.
inline constexpr int kLongestSleepMs = 30'000;

class Scheduler {
public:
    Scheduler(Ui& ui, Clock& clock, Power& power, const SettingsFiles& settings)
        : ui_(ui), clock_(clock), power_(power), settings_(settings) {}

    // The click on 应用.
    void OnSwitchClicked();
    // Switching on: starts the checks when today's weekday box is ticked, with one check at once.
    void ArmForToday();
    // The periodic event of 时钟1: refreshes 标签7, acts when the set time has come, and holds
    // the next check.
    void CheckScheduledTime();
    // MainWindow shown, or the wall clock moved: while the checks run, one at once.
    void CheckAgainNow();
    // A time box changed, typed or set from outside: while the checks run, one just after the
    // coming second boundary, hidden or shown.
    void TimeBoxChanged();

private:
    void StopChecks();
    void HoldNextCheck(const LocalTime& now, int hour, int minute, int second);
    void HoldCheckFor(std::int64_t wait);

    Ui& ui_;
    Clock& clock_;
    Power& power_;
    const SettingsFiles& settings_;
    bool checksRunning_ = false;  // 时钟1 is kept running
    // The wall-clock second (ReadingMs / 1000) of the last check that found the set time due.
    std::int64_t lastDueSecond_ = -1;
};

}  // namespace sut
