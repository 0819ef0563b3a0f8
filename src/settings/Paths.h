// Where the settings files live: beside the executable, whatever the current directory is.
#pragma once

#include <string>
#include <string_view>

#include "platform/Files.h"

namespace sut {

struct ExecutablePathParts {
    std::string settingsDirectory;  // the executable's directory, always ending with a backslash
    std::string executableName;     // the file-name part, extension included
};

// Splits a full GBK path at its last backslash. The scan is double-byte aware: a GBK trail byte is
// never a separator, so a name holding 誠 (0xD5 0x5C) is not split.
ExecutablePathParts SplitExecutablePath(std::string_view fullPath);

// The settings files and the file layer that reaches them. Empty until located, once, by the
// first step of the start.
struct SettingsFiles {
    Files& files;
    std::string directory;  // always ends with a backslash
    std::string executableName;

    // The executable's directory and name, from its full path.
    void Locate();
    std::string PathOf(std::string_view fileName) const { return directory + std::string(fileName); }
};

}  // namespace sut
