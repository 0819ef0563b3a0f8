// close.ini: the schedule, 15 keys in 6 sections, one table of them in the order of saving.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/Paths.h"

namespace sut {

inline constexpr std::string_view kScheduleFileName = "close.ini";
// After every save the file carries exactly these attributes: hidden and system.
inline constexpr unsigned kScheduleFileAttributes = 0x2 | 0x4;

enum class ScheduleKey : std::uint8_t {
    Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday,
    StartWithWindows,
    StartMinimised,
    Action,         // the power action's code, PowerAction
    Remind,
    RemindSeconds,  // the reminder's count
    Hour, Minute, Second,
    Count
};

struct ScheduleKeySpec {
    ScheduleKey key;
    std::string_view section;
    std::string_view name;
    std::string_view fallback;  // what a missing key reads as
};

// Indexed by ScheduleKey, which is also the order of saving. The key "秒" is in two sections.
inline constexpr std::array<ScheduleKeySpec, static_cast<std::size_t>(ScheduleKey::Count)>
    kScheduleKeys = {{
        {ScheduleKey::Monday, "关机周期", "星期一", "N"},
        {ScheduleKey::Tuesday, "关机周期", "星期二", "N"},
        {ScheduleKey::Wednesday, "关机周期", "星期三", "N"},
        {ScheduleKey::Thursday, "关机周期", "星期四", "N"},
        {ScheduleKey::Friday, "关机周期", "星期五", "N"},
        {ScheduleKey::Saturday, "关机周期", "星期六", "N"},
        {ScheduleKey::Sunday, "关机周期", "星期日", "N"},
        {ScheduleKey::StartWithWindows, "开机启动", "开关", "N"},
        {ScheduleKey::StartMinimised, "启动最小化", "开关", "N"},
        {ScheduleKey::Action, "关机操作", "关机方式", ""},
        {ScheduleKey::Remind, "提醒时间", "是否提醒", "N"},
        {ScheduleKey::RemindSeconds, "提醒时间", "秒", "30"},
        {ScheduleKey::Hour, "关机时间", "小时", "00"},
        {ScheduleKey::Minute, "关机时间", "分钟", "00"},
        {ScheduleKey::Second, "关机时间", "秒", "00"},
    }};

constexpr const ScheduleKeySpec& SpecOf(ScheduleKey key) {
    return kScheduleKeys[static_cast<std::size_t>(key)];
}

// The key's value at this moment; a missing one reads as its fallback, the table's or the one
// given.
std::string ReadScheduleValue(const SettingsFiles& settings, ScheduleKey key);
std::string ReadScheduleValue(const SettingsFiles& settings, ScheduleKey key,
                              std::string_view fallback);

struct ScheduleValue {
    ScheduleKey key;
    std::string_view value;
};

// The values in one replace of close.ini, in this order: all of them or none. The new file is
// already hidden and system when it takes the name. False when it was not written.
bool WriteScheduleValues(const SettingsFiles& settings, std::span<const ScheduleValue> values);
// Hidden and system, as every save leaves the file, whether or not it changed anything.
void MarkScheduleFile(const SettingsFiles& settings);

// What interrupted replaces of close.ini and config.ini left beside them.
void RemoveSaveLeftovers(const SettingsFiles& settings);

}  // namespace sut
