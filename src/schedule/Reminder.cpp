#include "schedule/Reminder.h"

#include <algorithm>
#include <string>

#include "platform/layouts/MainWindowLayout.h"
#include "platform/layouts/ReminderLayout.h"
#include "schedule/PowerActions.h"
#include "schedule/Scheduler.h"
#include "settings/Numbers.h"
#include "settings/ScheduleFile.h"

namespace sut {

using namespace reminderwnd;

void Reminder::LoadCountdown() {
    const std::string saved = ReadScheduleValue(settings_, ScheduleKey::RemindSeconds);
    // A count below 1 (0, negative, not a number) acts on the first tick instead of counting
    // into negative numbers that never reach 0.
    countdown_ = std::max<std::int32_t>(TextToInteger(saved), 1);
}

void Reminder::CountDown() {
    --countdown_;
    ui_.SetText(CountLabel, "离关机还有" + IntegerToText(countdown_) + "秒");
    if (countdown_ != 0) return;
    ui_.SetTimerPeriod(CountdownTimer, 0);  // the window stays, showing 0, buttons working
    RunSavedPowerAction(settings_, power_, "1");
}

void Reminder::ActNow() {
    RunSavedPowerAction(settings_, power_, "1");
    ui_.CloseWindow(WindowId::ReminderWindow);
}

void Reminder::GiveUp() {
    ui_.SetTimerPeriod(CountdownTimer, 0);
    ui_.SetText(mainwnd::SwitchButton, kApplySwitchOn);  // switches off
    ui_.CloseWindow(WindowId::ReminderWindow);
}

}  // namespace sut
