// The Run value that starts the program when a user logs on. It follows the "启动时最小化" box
// alone, on each save: for every user of the machine when the program may write there, else for
// the user who saved, the way installers do it.
#pragma once

#include <string>
#include <string_view>

#include "platform/Registry.h"
#include "settings/Paths.h"

namespace sut {

// The same key path under both roots; registry names ignore case.
inline constexpr std::string_view kRunKeyPath = "software\\microsoft\\windows\\CurrentVersion\\Run";
inline constexpr std::string_view kRunValueName = "QEMRIVAX";

// The command line the Run value holds: the executable's full path, quoted when it holds a
// space, so that Windows cannot take a leading part of it (C:\Program.exe) for the program.
std::string AutostartCommand(const SettingsFiles& settings);

// Both return false when the choice could not take effect for want of rights to the registry:
// registering, when this program's command is in neither Run key afterwards; removing, when a
// value that would still start the program at log-on could not be deleted. The caller tells the
// user; nothing here shows anything.
[[nodiscard]] bool RegisterAutostart(Registry& registry, const SettingsFiles& settings);
[[nodiscard]] bool UnregisterAutostart(Registry& registry);

}  // namespace sut
