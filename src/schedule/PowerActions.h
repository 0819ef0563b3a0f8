// The saved power action: power off, restart, log off, suspend or hibernate, always forced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Power.h"
#include "settings/Paths.h"

namespace sut {

// The action codes stored in close.ini (ScheduleKey::Action).
enum PowerAction : int { PowerOff = 1, Restart = 2, LogOff = 3, Suspend = 4, Hibernate = 5 };

// An action's code as close.ini stores it: its number, one decimal digit.
constexpr std::string_view CodeOf(PowerAction action) {
    static_assert(Hibernate <= 9, "every code is one digit");
    return std::string_view("0123456789").substr(static_cast<std::size_t>(action), 1);
}

// What is done when close.ini holds no code, the settings never saved: power off, the action
// selected when the window is created.
inline constexpr PowerAction kUnsavedAction = PowerOff;

// ExitWindowsEx flags, as Windows numbers them.
inline constexpr std::uint32_t kEwxLogOff = 0;
inline constexpr std::uint32_t kEwxShutdown = 1;
inline constexpr std::uint32_t kEwxReboot = 2;
inline constexpr std::uint32_t kEwxForce = 4;
inline constexpr std::uint32_t kEwxPowerOff = 8;

// Requests the action from the system; true when the system accepted it. A code outside 1..5
// does nothing, and nothing is requested when the shut-down privilege cannot be enabled.
bool PerformPowerAction(Power& power, int code, bool force);

// Reads the saved code at this moment (the fallback's when close.ini holds none; without a
// fallback a missing code reads as 0) and performs it with force. Nobody uses the outcome.
void RunSavedPowerAction(const SettingsFiles& settings, Power& power,
                         std::optional<PowerAction> fallback = kUnsavedAction);

}  // namespace sut
