/*
 * Keeps each kind's password as key "password" in its own section of config.ini and reads or
 * writes the file on every call. Writes go through Store as a single WriteIniValue edit. Reads
 * unscramble whatever ReadIniValue returns.
 */
#include "settings/PasswordStore.h"

#include "settings/Ini.h"

namespace sut {
namespace {

constexpr std::string_view kKey = "password";

std::string_view SectionOf(PasswordKind kind) {
    switch (kind) {
    case PasswordKind::Start: return "Soft boot";
    case PasswordKind::Exit: return "Soft Exit";
    case PasswordKind::Lock: return "Soft lock";
    }
    // This is reached only outside the three kinds, and an empty section name makes WriteIniValues
    // return false without writing.
    return {};
}

bool Store(const SettingsFiles& settings, PasswordKind kind, std::string_view value) {
    return WriteIniValue(settings.files, settings.PathOf(kPasswordFileName), SectionOf(kind), kKey,
                         value);
}

}  // namespace

bool IsPasswordSet(const SettingsFiles& settings, PasswordKind kind) {
    return !ReadPassword(settings, kind).empty();
}

std::string ReadPassword(const SettingsFiles& settings, PasswordKind kind) {
    return UnscramblePassword(
        ReadIniValue(settings.files, settings.PathOf(kPasswordFileName), SectionOf(kind), kKey, ""));
}

bool WritePassword(const SettingsFiles& settings, ScrambleDraws& draws, PasswordKind kind,
                   std::string_view text) {
    return Store(settings, kind, ScramblePassword(draws, text));
}

// The key line is kept as "password=" rather than removed.
bool ClearPassword(const SettingsFiles& settings, PasswordKind kind) { return Store(settings, kind, ""); }

}  // namespace sut
