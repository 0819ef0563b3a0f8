// The registry operations behind the autostart value. Texts are GBK byte strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sut {

// HKEY_LOCAL_MACHINE, for every user of the machine (writable by administrators only), or
// HKEY_CURRENT_USER, the user running the program (always writable by that user).
enum class RegistryRoot : std::uint8_t { Machine, User };

class Registry {
public:
    virtual ~Registry() = default;
    // Opens keyPath for writing, creating it when missing, and sets the REG_SZ value, replacing
    // one of the same name. False when nothing was written (no access).
    virtual bool SetString(RegistryRoot root, std::string_view keyPath, std::string_view name,
                           std::string_view data) = 0;
    // Deletes the value; never creates the key. True when no such value is there afterwards
    // (deleted, or never there); false when it stays (no access).
    virtual bool DeleteValue(RegistryRoot root, std::string_view keyPath,
                             std::string_view name) = 0;
    // A string value's data; nothing when it is missing or cannot be read.
    virtual std::optional<std::string> ReadString(RegistryRoot root, std::string_view keyPath,
                                                  std::string_view name) = 0;
};

}  // namespace sut
