#include "app/ScheduleSettings.h"

#include <array>
#include <string>
#include <vector>

#include "app/PasswordWindows.h"
#include "app/Tray.h"
#include "platform/layouts/MainWindowLayout.h"
#include "settings/Autostart.h"
#include "settings/Numbers.h"
#include "settings/ScheduleFile.h"

namespace sut {
namespace {

using namespace mainwnd;
using K = ScheduleKey;

enum class Kind : std::uint8_t {
    Flag,    // check box: "Y" ticks it
    Text,    // edit box: the text as it stands
    Time,    // edit box: saved as a checked integer, loaded as text
    Action,  // the three action buttons: "1", "2" or "3"
};

struct Field {
    ScheduleKey key;
    ControlRef control;  // for Action, the first of the three buttons
    Kind kind;
};

// The control of each key of close.ini, indexed by ScheduleKey.
constexpr std::array<Field, kScheduleKeys.size()> kFields = {{
    {K::Monday, MondayBox, Kind::Flag},
    {K::Tuesday, TuesdayBox, Kind::Flag},
    {K::Wednesday, WednesdayBox, Kind::Flag},
    {K::Thursday, ThursdayBox, Kind::Flag},
    {K::Friday, FridayBox, Kind::Flag},
    {K::Saturday, SaturdayBox, Kind::Flag},
    {K::Sunday, SundayBox, Kind::Flag},
    {K::StartWithWindows, StartWithWindowsBox, Kind::Flag},
    {K::StartMinimised, StartMinimisedBox, Kind::Flag},
    {K::Action, PowerOffButton, Kind::Action},
    {K::Remind, ReminderBox, Kind::Flag},
    {K::RemindSeconds, ReminderSecondsBox, Kind::Text},
    {K::Hour, HourBox, Kind::Time},
    {K::Minute, MinuteBox, Kind::Time},
    {K::Second, SecondBox, Kind::Time},
}};

constexpr bool IndexedByKey() {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (static_cast<std::size_t>(kFields[i].key) != i) return false;
    return true;
}
static_assert(IndexedByKey(), "kFields is indexed by ScheduleKey");

constexpr std::array<ControlRef, 3> kActionButtons = {PowerOffButton, RestartButton, LogOffButton};
constexpr std::array<std::string_view, 3> kActionCodes = {"1", "2", "3"};

// Shown when the Run value could not follow the start-minimised box: for want of rights
// neither Run key took this program's value, or a value that would still start it stayed.
constexpr std::string_view kAutostartRefused = "无法设置随 Windows 启动：没有修改注册表的权限。";

const Field& FieldOf(ScheduleKey key) { return kFields[static_cast<std::size_t>(key)]; }

// Values read are compared exactly: only "Y" ticks, only "1", "2", "3" select. Returns the value.
std::string Load(App& app, ScheduleKey key) {
    const Field& f = FieldOf(key);
    const std::string value = ReadScheduleValue(app.settings, key);
    switch (f.kind) {
    case Kind::Flag:
        if (value == "Y") app.ui.SetChecked(f.control, true);
        break;
    case Kind::Text:
    case Kind::Time: app.ui.SetText(f.control, value); break;
    case Kind::Action:
        for (std::size_t i = 0; i < kActionCodes.size(); ++i) {
            if (value != kActionCodes[i]) continue;
            for (std::size_t j = 0; j < kActionButtons.size(); ++j)
                app.ui.SetChecked(kActionButtons[j], i == j);
        }
        break;
    }
    return value;
}

// The values of one save, for one write of the file.
class Save {
public:
    explicit Save(App& app) : app_(app) {}

    void Add(ScheduleKey key) {
        const Field& f = FieldOf(key);
        switch (f.kind) {
        case Kind::Flag: Put(key, app_.ui.Checked(f.control) ? "Y" : "N"); break;
        case Kind::Text: Put(key, Keep(key, app_.ui.Text(f.control))); break;
        case Kind::Action:
            for (std::size_t i = 0; i < kActionButtons.size(); ++i)
                if (app_.ui.Checked(kActionButtons[i])) Put(key, kActionCodes[i]);
            break;
        case Kind::Time: break;  // AddTime converts and checks all three first
        }
    }
    // The three time keys when the time is in range; false when it is not.
    bool AddTime() {
        constexpr std::array<ScheduleKey, 3> keys = {K::Hour, K::Minute, K::Second};
        std::array<std::int32_t, 3> values{};
        for (std::size_t i = 0; i < keys.size(); ++i)
            values[i] = TextToInteger(app_.ui.Text(FieldOf(keys[i]).control));
        const bool inRange = values[0] >= 0 && values[0] <= 23 && values[1] >= 0 &&
                             values[1] <= 59 && values[2] >= 0 && values[2] <= 59;
        for (std::size_t i = 0; inRange && i < keys.size(); ++i)
            Put(keys[i], Keep(keys[i], IntegerToText(values[i])));
        return inRange;
    }
    void Write() { WriteScheduleValues(app_.settings, values_); }

private:
    std::string_view Keep(ScheduleKey key, std::string text) {
        return texts_[static_cast<std::size_t>(key)] = std::move(text);
    }
    void Put(ScheduleKey key, std::string_view value) { values_.push_back({key, value}); }

    App& app_;
    std::array<std::string, kScheduleKeys.size()> texts_;  // the values that are not constants
    std::vector<ScheduleValue> values_;
};

}  // namespace

void LoadScheduleSettings(App& app) {
    app.settings.Locate();
    RemoveSaveLeftovers(app.settings);
    for (ScheduleKey key : {K::Monday, K::Tuesday, K::Wednesday, K::Thursday, K::Friday,
                            K::Saturday, K::Sunday, K::Remind, K::StartWithWindows})
        Load(app, key);
    CheckStartupPasswords(app);  // may wait in the modal start prompt
    for (ScheduleKey key : {K::Hour, K::Minute, K::Second, K::RemindSeconds, K::Action}) Load(app, key);
    if (Load(app, K::StartMinimised) == "Y") StartInTray(app);
}

// The keys in the order of the table, as one write: the Run value follows the file that holds
// the start-minimised flag, and the messages, about the Run value and then about the time,
// follow everything that is written.
void SaveScheduleSettings(App& app) {
    Save save(app);
    for (ScheduleKey key : {K::Monday, K::Tuesday, K::Wednesday, K::Thursday, K::Friday,
                            K::Saturday, K::Sunday, K::StartWithWindows, K::StartMinimised,
                            K::Action, K::Remind, K::RemindSeconds})
        save.Add(key);
    const bool timeInRange = save.AddTime();
    save.Write();
    const bool autostartSet = app.ui.Checked(StartMinimisedBox)
                                  ? RegisterAutostart(app.registry, app.settings)
                                  : UnregisterAutostart(app.registry);
    if (!autostartSet) app.ui.ShowMessageBox(kAutostartRefused, MessageKind::Plain);
    if (!timeInRange) app.ui.ShowMessageBox("时间输入格式不正确，请重新输入", MessageKind::Plain);
    MarkScheduleFile(app.settings);
}

}  // namespace sut
