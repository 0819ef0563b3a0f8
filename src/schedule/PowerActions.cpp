/*
 * Turns a power action code into a system request: suspend and hibernate go to
 * SetSystemPowerState, the others to ExitSession with ExitWindowsEx flags, and on the NT family
 * only after the shut-down privilege is enabled.
 */
#include "schedule/PowerActions.h"

#include "settings/Numbers.h"
#include "settings/ScheduleFile.h"

namespace sut {
namespace {

// LogOff (3) falls to the default and gives 0; forced Restart gives 2 | 4 = 6.
std::uint32_t ExitFlags(int code, bool nt) {
    switch (code) {
    case PowerOff: return nt ? kEwxPowerOff : kEwxShutdown;  // 95, 98, Me cannot power off
    case Restart: return kEwxReboot;
    default: return kEwxLogOff;
    }
}

}  // namespace

bool PerformPowerAction(Power& power, int code, bool force) {
    if (code < PowerOff || code > Hibernate) return false;
    const bool nt = power.IsNtFamily();
    // Only the NT family guards shutting down with a privilege.
    if (nt && !power.EnableShutdownPrivilege()) return false;
    if (code == Suspend || code == Hibernate) return power.SetSystemPowerState(code == Suspend, force);
    return power.ExitSession(ExitFlags(code, nt) | (force ? kEwxForce : 0));
}

void RunSavedPowerAction(const SettingsFiles& settings, Power& power,
                         std::optional<PowerAction> fallback) {
    const std::string code =
        ReadScheduleValue(settings, ScheduleKey::Action, fallback ? CodeOf(*fallback) : "");
    // The result is dropped, and a code outside 1..5 requests nothing.
    PerformPowerAction(power, TextToInteger(code), true);
}

}  // namespace sut
