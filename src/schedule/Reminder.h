// ReminderWindow: the countdown before the saved power action. Opened non-modally by the
// scheduler; one at a time.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Power.h"
#include "platform/Ui.h"
#include "settings/Paths.h"

namespace sut {

// The longest countdown: a day. A longer one helps nobody, and its label stays readable.
inline constexpr std::int32_t kLongestCountdownSeconds = 86'400;

// The seconds a saved reminder count gives, read as every number is read: a count below 1 (0,
// negative, empty, not a number) gives the default of a missing value, one above a day a day.
std::int32_t CountdownSeconds(std::string_view saved);

class Reminder {
public:
    Reminder(Ui& ui, Power& power, const SettingsFiles& settings)
        : ui_(ui), power_(power), settings_(settings) {}

    // Creation: the count, from the saved reminder seconds (CountdownSeconds).
    void LoadCountdown();
    // Each tick of 时钟1: one second less; at 0 the timer stops and the saved action is requested.
    void CountDown();
    // "立即关机": the saved action at once, and the window closes.
    void ActNow();
    // "放弃关机": the count stops, the scheduler's button reads switched off, the window closes.
    void GiveUp();

private:
    Ui& ui_;
    Power& power_;
    const SettingsFiles& settings_;
    std::int32_t countdown_ = 0;  // the seconds left while the window counts down
};

}  // namespace sut
