/*
 * Maps each ScheduleKey to its section and key name in close.ini through kScheduleKeys, and hands
 * reads and writes to the Ini functions with the file's path from SettingsFiles. A read falls back
 * to the table's value unless the caller gives another; a write goes in one WriteIniValues call
 * that carries kScheduleFileAttributes.
 */
#include "settings/ScheduleFile.h"

#include <vector>

#include "settings/Ini.h"
#include "settings/PasswordStore.h"

namespace sut {
namespace {

// True only when every entry's key equals its position, so SpecOf may index the table directly; a
// reordered or skipped entry stops the build.
constexpr bool IndexedByKey() {
    for (std::size_t i = 0; i < kScheduleKeys.size(); ++i)
        if (static_cast<std::size_t>(kScheduleKeys[i].key) != i) return false;
    return true;
}
static_assert(IndexedByKey(), "kScheduleKeys is indexed by ScheduleKey");

}  // namespace

std::string ReadScheduleValue(const SettingsFiles& settings, ScheduleKey key) {
    return ReadScheduleValue(settings, key, SpecOf(key).fallback);
}

std::string ReadScheduleValue(const SettingsFiles& settings, ScheduleKey key,
                              std::string_view fallback) {
    const ScheduleKeySpec& k = SpecOf(key);
    return ReadIniValue(settings.files, settings.PathOf(kScheduleFileName), k.section, k.name,
                        fallback);
}

bool WriteScheduleValues(const SettingsFiles& settings, std::span<const ScheduleValue> values) {
    std::vector<IniEdit> edits;
    edits.reserve(values.size());
    for (const ScheduleValue& v : values)
        edits.push_back({SpecOf(v.key).section, SpecOf(v.key).name, v.value});
    return WriteIniValues(settings.files, settings.PathOf(kScheduleFileName), edits,
                          kScheduleFileAttributes);
}

void MarkScheduleFile(const SettingsFiles& settings) {
    settings.files.SetAttributes(settings.PathOf(kScheduleFileName), kScheduleFileAttributes);
}

void RemoveSaveLeftovers(const SettingsFiles& settings) {
    for (std::string_view name : {kScheduleFileName, kPasswordFileName})
        settings.files.RemoveLeftovers(settings.PathOf(name));
}

}  // namespace sut
