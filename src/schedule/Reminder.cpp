#include "schedule/Reminder.h"

#include <algorithm>
#include <string>

#include "platform/layouts/MainWindowLayout.h"
#include "platform/layouts/ReminderLayout.h"
#include "schedule/PowerActions.h"
#include "settings/Numbers.h"
#include "settings/ScheduleFile.h"

namespace sut {

using namespace reminderwnd;

std::int32_t CountdownSeconds(std::string_view saved) {
    // The box is saved unchecked: a cleared or mistyped count must still leave time to give up,
    // so anything below one second counts as the default, as a missing value does.
    const std::int32_t count = TextToInteger(saved);
    if (count < 1) return TextToInteger(SpecOf(ScheduleKey::RemindSeconds).fallback);
    return std::min(count, kLongestCountdownSeconds);
}

void Reminder::LoadCountdown() {
    countdown_ = CountdownSeconds(ReadScheduleValue(settings_, ScheduleKey::RemindSeconds));
}

void Reminder::CountDown() {
    --countdown_;
    ui_.SetText(CountLabel, "离关机还有" + IntegerToText(countdown_) + "秒");
    if (countdown_ != 0) return;
    ui_.SetTimerPeriod(CountdownTimer, 0);  // the window stays, showing 0, buttons working
    RunSavedPowerAction(settings_, power_);
}

void Reminder::ActNow() {
    RunSavedPowerAction(settings_, power_);
    ui_.CloseWindow(WindowId::ReminderWindow);
}

void Reminder::GiveUp() {
    ui_.SetTimerPeriod(CountdownTimer, 0);
    ui_.SetText(mainwnd::SwitchButton, kSwitchedOffCaption);
    ui_.CloseWindow(WindowId::ReminderWindow);
}

}  // namespace sut
