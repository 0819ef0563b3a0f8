#include "app/ScheduleSettings.h"

#include <array>
#include <string>
#include <vector>

#include "app/PasswordWindows.h"
#include "app/Tray.h"
#include "platform/Clock.h"
#include "platform/layouts/MainWindowLayout.h"
#include "schedule/PowerActions.h"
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
    Action,  // the three action buttons: their PowerAction codes
};

// The steps of the start, in order; each step reads its keys in the order of the table. The
// start password is asked for half-way, once the flags are in.
enum LoadStep : std::uint8_t {
    kWeekdaysStep,
    kReminderFlagStep,
    kStartWithWindowsStep,
    kPromptStep,  // no key: the start password
    kTimeStep,
    kReminderSecondsStep,
    kActionStep,
    kStartMinimisedStep,  // last: it may hide the window in the tray
    kLoadSteps
};

struct Field {
    ScheduleKey key;
    ControlRef control;  // for Action, the first of the three buttons
    Kind kind;
    LoadStep loadStep;
    int last = 0;  // Time: the largest value a save accepts, the smallest being 0
};

// The control of each key of close.ini, indexed by ScheduleKey: the save writes the keys in this
// order.
constexpr std::array<Field, kScheduleKeys.size()> kFields = {{
    {K::Monday, MondayBox, Kind::Flag, kWeekdaysStep},
    {K::Tuesday, TuesdayBox, Kind::Flag, kWeekdaysStep},
    {K::Wednesday, WednesdayBox, Kind::Flag, kWeekdaysStep},
    {K::Thursday, ThursdayBox, Kind::Flag, kWeekdaysStep},
    {K::Friday, FridayBox, Kind::Flag, kWeekdaysStep},
    {K::Saturday, SaturdayBox, Kind::Flag, kWeekdaysStep},
    {K::Sunday, SundayBox, Kind::Flag, kWeekdaysStep},
    {K::StartWithWindows, StartWithWindowsBox, Kind::Flag, kStartWithWindowsStep},
    {K::StartMinimised, StartMinimisedBox, Kind::Flag, kStartMinimisedStep},
    {K::Action, PowerOffButton, Kind::Action, kActionStep},
    {K::Remind, ReminderBox, Kind::Flag, kReminderFlagStep},
    {K::RemindSeconds, ReminderSecondsBox, Kind::Text, kReminderSecondsStep},
    {K::Hour, HourBox, Kind::Time, kTimeStep, kLastHour},
    {K::Minute, MinuteBox, Kind::Time, kTimeStep, kLastMinute},
    {K::Second, SecondBox, Kind::Time, kTimeStep, kLastSecond},
}};

constexpr bool IndexedByKey() {
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (static_cast<std::size_t>(kFields[i].key) != i) return false;
    return true;
}
static_assert(IndexedByKey(), "kFields is indexed by ScheduleKey");

struct ActionButton {
    ControlRef button;
    PowerAction action;
};
constexpr std::array<ActionButton, 3> kActionButtons = {
    {{PowerOffButton, PowerOff}, {RestartButton, Restart}, {LogOffButton, LogOff}}};

// Shown when the Run value could not follow the start-minimised box: for want of rights
// neither Run key took this program's value, or a value that would still start it stayed.
constexpr std::string_view kAutostartRefused = "无法设置随 Windows 启动：没有修改注册表的权限。";

// Values read are compared exactly: only "Y" ticks, only an action's own code selects.
void Load(App& app, const Field& f) {
    const std::string value = ReadScheduleValue(app.settings, f.key);
    switch (f.kind) {
    case Kind::Flag:
        if (value == "Y") app.ui.SetChecked(f.control, true);
        break;
    case Kind::Text:
    case Kind::Time: app.ui.SetText(f.control, value); break;
    case Kind::Action:
        for (const ActionButton& chosen : kActionButtons) {
            if (value != CodeOf(chosen.action)) continue;
            for (const ActionButton& b : kActionButtons)
                app.ui.SetChecked(b.button, &b == &chosen);
        }
        break;
    }
}

// The values of one save, for one write of the file: every key in the order of the table, the
// time keys only when all of them are in range.
class Save {
public:
    explicit Save(App& app) : app_(app) {
        for (const Field& f : kFields)  // every time box converted before any is checked
            if (f.kind == Kind::Time) Convert(f);
        for (const Field& f : kFields) Add(f);
    }
    bool TimeInRange() const { return timeInRange_; }
    void Write() { WriteScheduleValues(app_.settings, values_); }

private:
    void Convert(const Field& f) {
        const std::int32_t value = TextToInteger(app_.ui.Text(f.control));
        timeInRange_ = timeInRange_ && value >= 0 && value <= f.last;
        Keep(f.key, IntegerToText(value));
    }
    void Add(const Field& f) {
        switch (f.kind) {
        case Kind::Flag: Put(f.key, app_.ui.Checked(f.control) ? "Y" : "N"); break;
        case Kind::Text: Put(f.key, Keep(f.key, app_.ui.Text(f.control))); break;
        case Kind::Time:
            if (timeInRange_) Put(f.key, texts_[static_cast<std::size_t>(f.key)]);
            break;
        case Kind::Action:
            for (const ActionButton& b : kActionButtons)
                if (app_.ui.Checked(b.button)) Put(f.key, CodeOf(b.action));
            break;
        }
    }
    std::string_view Keep(ScheduleKey key, std::string text) {
        return texts_[static_cast<std::size_t>(key)] = std::move(text);
    }
    void Put(ScheduleKey key, std::string_view value) { values_.push_back({key, value}); }

    App& app_;
    std::array<std::string, kScheduleKeys.size()> texts_;  // the values that are not constants
    std::vector<ScheduleValue> values_;
    bool timeInRange_ = true;
};

}  // namespace

void LoadScheduleSettings(App& app) {
    app.settings.Locate();
    RemoveSaveLeftovers(app.settings);
    for (int step = 0; step < kLoadSteps; ++step) {
        if (step == kPromptStep) CheckStartupPasswords(app);  // may wait in the modal prompt
        for (const Field& f : kFields)
            if (f.loadStep == step) Load(app, f);
    }
    if (app.ui.Checked(StartMinimisedBox)) StartInTray(app);
}

// One write of the file: the Run value follows the file that holds the start-minimised flag,
// and the messages, about the Run value and then about the time, follow everything that is
// written.
void SaveScheduleSettings(App& app) {
    Save save(app);
    save.Write();
    const bool autostartSet = app.ui.Checked(StartMinimisedBox)
                                  ? RegisterAutostart(app.registry, app.settings)
                                  : UnregisterAutostart(app.registry);
    if (!autostartSet) app.ui.ShowMessageBox(kAutostartRefused, MessageKind::Plain);
    if (!save.TimeInRange()) app.ui.ShowMessageBox("时间输入格式不正确，请重新输入", MessageKind::Plain);
    MarkScheduleFile(app.settings);
}

}  // namespace sut
