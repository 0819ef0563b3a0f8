#include "settings/Autostart.h"

#include "platform/GbkText.h"

namespace sut {
namespace {

using enum RegistryRoot;

std::string_view Unquoted(std::string_view command) {
    if (command.size() >= 2 && command.front() == '"' && command.back() == '"')
        return command.substr(1, command.size() - 2);
    return command;
}

// Whether a stored command starts this executable: paths ignore the case of ASCII letters (the
// same program can be started as C:\TOOLS\sutremo.exe), and the quotes belong to the command
// line, not to the path: a value set by hand without them names the same program.
bool StartsThisProgram(std::string_view stored, std::string_view command) {
    return EqualIgnoringAsciiCase(Unquoted(stored), Unquoted(command));
}

}  // namespace

std::string AutostartCommand(const SettingsFiles& settings) {
    const std::string path = settings.PathOf(settings.executableName);
    if (path.find(' ') == std::string::npos) return path;
    return "\"" + path + "\"";
}

bool RegisterAutostart(Registry& registry, const SettingsFiles& settings) {
    const std::string command = AutostartCommand(settings);
    if (registry.SetString(Machine, kRunKeyPath, kRunValueName, command) ||
        StartsThisProgram(registry.ReadString(Machine, kRunKeyPath, kRunValueName).value_or(""),
                          command)) {
        // A value an earlier save left for this user would start the program a second time.
        registry.DeleteValue(User, kRunKeyPath, kRunValueName);
        return true;
    }
    // No rights to the machine key (a user without administrator rights, or a program not
    // started elevated under UAC): the user's own key, which Windows also starts at log-on.
    return registry.SetString(User, kRunKeyPath, kRunValueName, command);
}

bool UnregisterAutostart(Registry& registry) {
    const bool machineGone = registry.DeleteValue(Machine, kRunKeyPath, kRunValueName);
    const bool userGone = registry.DeleteValue(User, kRunKeyPath, kRunValueName);
    return machineGone && userGone;
}

}  // namespace sut
