// ReminderWindow: the countdown before the saved power action. Opened non-modally by the
// scheduler; one at a time.
#pragma once

#include <cstdint>

#include "platform/Power.h"
#include "platform/Ui.h"
#include "settings/Paths.h"

namespace sut {

class Reminder {
public:
    Reminder(Ui& ui, Power& power, const SettingsFiles& settings)
        : ui_(ui), power_(power), settings_(settings) {}

    // Creation: the count, from the saved reminder seconds (at least 1).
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
