#include "settings/Autostart.h"

namespace sut {

std::string AutostartCommand(const SettingsFiles& settings) {
    const std::string path = settings.PathOf(settings.executableName);
    if (path.find(' ') == std::string::npos) return path;
    return "\"" + path + "\"";
}

void RegisterAutostart(Registry& registry, const SettingsFiles& settings) {
    registry.SetMachineString(kRunKeyPath, kRunValueName, AutostartCommand(settings));
}

void UnregisterAutostart(Registry& registry) { registry.DeleteMachineValue(kRunKeyPath, kRunValueName); }

}  // namespace sut
