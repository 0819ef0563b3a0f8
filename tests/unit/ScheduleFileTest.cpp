/*
 * Checks how close.ini is loaded into the main window's controls at start-up and how the Save
 * button writes them back. Each Program starts the app over an in-memory close.ini, and Value
 * reads a key back through ReadIniValue, with "<missing>" marking an absent key. OneWriteEach
 * models what a save must produce by applying its 15 writes one at a time with WriteIniValue. The
 * last test compares that model with a real save, which must replace the file in a single step.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>

#include "FakeServices.h"
#include "platform/layouts/MainWindowLayout.h"
#include "settings/Ini.h"
#include "settings/Numbers.h"
#include "settings/ScheduleFile.h"

namespace sut {
namespace {

using namespace mainwnd;
using test::AppFixture;
using test::kCloseIni;
constexpr WindowId kMain = WindowId::MainWindow;

// A program started over the given close.ini (none when empty).
struct Program : AppFixture {
    // An empty string means no close.ini at all. A failed Start is recorded, but the test still
    // goes on.
    explicit Program(const std::string& closeIni = "") {
        if (!closeIni.empty()) files.files[kCloseIni] = closeIni;
        EXPECT_TRUE(Start());
    }
    std::string Value(const char* section, const char* key) {
        return ReadIniValue(files, kCloseIni, section, key, "<missing>");
    }
    void Save() { ui.Click(保存); }
};

// Every key is present; all except start-minimised hold a value that differs from the first-start
// defaults checked below.
const std::string kEverythingSet =
    "[关机周期]\r\n星期一=Y\r\n星期二=Y\r\n星期三=Y\r\n星期四=Y\r\n星期五=Y\r\n星期六=Y\r\n"
    "星期日=Y\r\n[开机启动]\r\n开关=Y\r\n[启动最小化]\r\n开关=N\r\n[关机操作]\r\n关机方式=3\r\n"
    "[提醒时间]\r\n是否提醒=Y\r\n秒=45\r\n[关机时间]\r\n小时=7\r\n分钟=30\r\n秒=5\r\n";

// These are the checkboxes in the order OneWriteEach writes them: the seven days, then 选择框8 for
// 是否提醒, 选择框9 for 开机启动 and 选择框10 for 启动最小化.
constexpr mainwnd::Id kBoxes[] = {选择框1, 选择框2, 选择框3, 选择框4, 选择框5,
                                选择框6, 选择框7, 选择框8, 选择框9, 选择框10};

// At first start nothing is ticked, the first radio is selected, the times show "00" and the
// reminder shows "30". No file is written, and leftovers beside both files are removed.
TEST(ScheduleFile, FirstStartShowsTheDefaultsAndWritesNothing) {
    Program p;
    for (mainwnd::Id box : kBoxes) EXPECT_FALSE(p.ui.Checked(box)) << box;
    EXPECT_TRUE(p.ui.Checked(单选框1));
    EXPECT_FALSE(p.ui.Checked(单选框2));
    EXPECT_FALSE(p.ui.Checked(单选框3));
    EXPECT_EQ(p.ui.Text(编辑框1), "00");
    EXPECT_EQ(p.ui.Text(编辑框2), "00");
    EXPECT_EQ(p.ui.Text(编辑框3), "00");
    EXPECT_EQ(p.ui.Text(编辑框4), "30");
    EXPECT_TRUE(p.ui.WindowVisible(kMain));
    EXPECT_TRUE(p.files.files.empty());
    // What a killed save may have left beside the two files goes.
    EXPECT_EQ(p.files.leftoversRemoved,
              (std::vector<std::string>{"C:\\Tools\\close.ini", "C:\\Tools\\config.ini"}));
    EXPECT_EQ(p.app.settings.directory, "C:\\Tools\\");
    EXPECT_EQ(p.app.settings.executableName, "Sutremo.exe");
}

TEST(ScheduleFile, LoadsEveryKeyIntoItsControl) {
    Program p(kEverythingSet);
    // Every box except 选择框10 is ticked, because kEverythingSet stores 启动最小化 as N.
    for (mainwnd::Id box : kBoxes) EXPECT_EQ(p.ui.Checked(box), box != 选择框10) << box;
    EXPECT_TRUE(p.ui.Checked(单选框3));
    EXPECT_FALSE(p.ui.Checked(单选框1));
    EXPECT_EQ(p.ui.Text(编辑框1), "7");
    EXPECT_EQ(p.ui.Text(编辑框2), "30");
    EXPECT_EQ(p.ui.Text(编辑框3), "5");
    EXPECT_EQ(p.ui.Text(编辑框4), "45");
}

// A flag ticks only for Y, with surrounding blanks and quotes allowed. An action selects its radio
// only for exactly "1" to "3"; "02", an empty value and a full-width digit all fall back to the
// first radio, unlike the number parse RunSavedPowerAction uses.
TEST(ScheduleFile, OnlyExactValuesTickOrSelect) {
    struct Case {
        const char* flag;
        bool ticked;
    } flags[] = {{"Y", true}, {"\"Y\"", true}, {" Y ", true}, {"y", false}, {"Yes", false},
                 {"N", false}, {"", false},     {"1", false}};
    for (const Case& c : flags) {
        SCOPED_TRACE(c.flag);
        Program p(std::string("[关机周期]\r\n星期三=") + c.flag + "\r\n[提醒时间]\r\n是否提醒=" +
                  c.flag + "\r\n[开机启动]\r\n开关=" + c.flag + "\r\n");
        EXPECT_EQ(p.ui.Checked(选择框3), c.ticked);
        EXPECT_EQ(p.ui.Checked(选择框8), c.ticked);
        EXPECT_EQ(p.ui.Checked(选择框9), c.ticked);
        EXPECT_FALSE(p.ui.Checked(选择框1));
    }
    struct Action {
        const char* code;
        mainwnd::Id selected;
    } actions[] = {{"1", 单选框1}, {"2", 单选框2}, {"3", 单选框3}, {"4", 单选框1},
                   {"02", 单选框1}, {"", 单选框1},  {"３", 单选框1}};
    for (const Action& c : actions) {
        SCOPED_TRACE(c.code);
        Program p(std::string("[关机操作]\r\n关机方式=") + c.code + "\r\n");
        for (mainwnd::Id radio : {单选框1, 单选框2, 单选框3})
            EXPECT_EQ(p.ui.Checked(radio), radio == c.selected) << radio;
    }
}

// Times load as the stored text without conversion, so "08" and "abc" appear as they are, and the
// missing seconds key shows "00".
TEST(ScheduleFile, TimesAndReminderSecondsLoadAsStored) {
    Program p("[关机时间]\r\n小时=08\r\n分钟=abc\r\n[提醒时间]\r\n是否提醒=N\r\n秒=45\r\n");
    EXPECT_EQ(p.ui.Text(编辑框1), "08");
    EXPECT_EQ(p.ui.Text(编辑框2), "abc");
    EXPECT_EQ(p.ui.Text(编辑框3), "00");
    EXPECT_FALSE(p.ui.Checked(选择框8));
    EXPECT_EQ(p.ui.Text(编辑框4), "45");
}

// A stored Y starts the window minimised and hidden, with a tray tip.
TEST(ScheduleFile, StoredStartMinimisedStartsInTheTray) {
    Program p("[启动最小化]\r\n开关=Y\r\n");
    EXPECT_TRUE(p.ui.Checked(选择框10));
    EXPECT_FALSE(p.ui.WindowVisible(kMain));
    EXPECT_EQ(p.ui.State(kMain), WindowState::Minimised);
    EXPECT_EQ(p.ui.LastTip(), "Orvandel - Sutremo");
}

// Keys appear in write order, each section created at its first write. Times are saved as integers
// ("08" becomes 8, empty becomes 0). Attributes 6 mean hidden (2) plus system (4).
TEST(ScheduleFile, SaveWritesTheFifteenKeysInOrderThenHidesTheFile) {
    Program p;
    for (mainwnd::Id box : {选择框1, 选择框3, 选择框7, 选择框8, 选择框9}) p.ui.SetChecked(box, true);
    p.ui.SetChecked(单选框1, false);
    p.ui.SetChecked(单选框2, true);
    p.ui.Type(编辑框1, "08");
    p.ui.Type(编辑框2, "5");
    p.ui.Type(编辑框3, "");
    p.ui.Type(编辑框4, "15");
    p.Save();
    EXPECT_EQ(p.files.files[kCloseIni],
              "[关机周期]\r\n星期一=Y\r\n星期二=N\r\n星期三=Y\r\n星期四=N\r\n星期五=N\r\n星期六=N\r\n"
              "星期日=Y\r\n[开机启动]\r\n开关=Y\r\n[启动最小化]\r\n开关=N\r\n[关机操作]\r\n关机方式=2\r\n"
              "[提醒时间]\r\n是否提醒=Y\r\n秒=15\r\n[关机时间]\r\n小时=8\r\n分钟=5\r\n秒=0\r\n");
    EXPECT_EQ(p.files.attributes[kCloseIni], 6u);
    EXPECT_TRUE(p.ui.messages.empty());
    EXPECT_EQ(p.ui.Text(编辑框1), "08");  // the screen keeps what was typed

    // A restart over the saved file shows the converted times, not what was typed.
    Program next(p.files.files[kCloseIni]);
    EXPECT_EQ(next.ui.Text(编辑框1), "8");
    EXPECT_EQ(next.ui.Text(编辑框2), "5");
    EXPECT_EQ(next.ui.Text(编辑框3), "0");
    EXPECT_TRUE(next.ui.Checked(单选框2));
}

// A typed hour is saved as its leading integer: full-width digits count, a leading blank and a
// plus sign are accepted, and text with no number gives 0.
TEST(ScheduleFile, SaveConvertsTypedTimes) {
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"２１", "21"}, {"7:30", "7"}, {"abc", "0"}, {" 9", "9"}, {"+0", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Program p;
        p.ui.Type(编辑框1, c.typed);
        p.Save();
        EXPECT_EQ(p.Value("关机时间", "小时"), c.stored);
    }
}

// The first and the last second of the day are in range.
TEST(ScheduleFile, TheFirstAndTheLastSecondOfTheDaySave) {
    // Structured bindings take the three strings of each array, covering both ends of the valid
    // range.
    for (const auto& [hour, minute, second] : {std::array{"0", "0", "0"}, std::array{"23", "59", "59"}}) {
        SCOPED_TRACE(hour);
        Program p;
        p.ui.Type(编辑框1, hour);
        p.ui.Type(编辑框2, minute);
        p.ui.Type(编辑框3, second);
        p.Save();
        EXPECT_TRUE(p.ui.messages.empty());
        EXPECT_EQ(p.Value("关机时间", "小时"), hour);
        EXPECT_EQ(p.Value("关机时间", "分钟"), minute);
        EXPECT_EQ(p.Value("关机时间", "秒"), second);
    }
}

// Every key of close.ini goes through a start and a save: a file holding the key alone, with a
// value the window is not created with, gives that value back when saved into a new file. A key
// added to close.ini needs its row here.
TEST(ScheduleFile, EveryKeyIsLoadedAndSaved) {
    using K = ScheduleKey;
    struct Row {
        ScheduleKey key;
        const char* value;
    } rows[] = {
        {K::Monday, "Y"}, {K::Tuesday, "Y"}, {K::Wednesday, "Y"}, {K::Thursday, "Y"},
        {K::Friday, "Y"}, {K::Saturday, "Y"}, {K::Sunday, "Y"}, {K::StartWithWindows, "Y"},
        {K::StartMinimised, "Y"}, {K::Action, "3"}, {K::Remind, "Y"}, {K::RemindSeconds, "45"},
        {K::Hour, "7"}, {K::Minute, "30"}, {K::Second, "5"},
    };
    // The row count must match kScheduleKeys, so adding a key without a row fails here.
    ASSERT_EQ(std::size(rows), kScheduleKeys.size());
    for (const Row& r : rows) {
        // The pointer difference is the row index, so rows must follow the enum order of
        // ScheduleKey.
        ASSERT_EQ(static_cast<std::size_t>(r.key), static_cast<std::size_t>(&r - rows));  // in order
        const std::string section(SpecOf(r.key).section), name(SpecOf(r.key).name);
        SCOPED_TRACE(section + " / " + name);
        Program p("[" + section + "]\r\n" + name + "=" + r.value + "\r\n");
        // The file is removed after start-up, so the saved value can come only from the control
        // loaded at start.
        p.files.files.clear();
        p.Save();
        EXPECT_EQ(p.Value(section.c_str(), name.c_str()), r.value);
    }
}

// An out-of-range time keeps the stored 7:30:05, yet everything else is saved. The attributes
// start at 0x20 so the save has to set 6 again. Since kEverythingSet ticks 开机启动, exactly one Run
// value is expected. The window keeps the typed text.
TEST(ScheduleFile, OutOfRangeTimeShowsTheMessageAndKeepsTheStoredTime) {
    struct Case {
        mainwnd::Id box;
        const char* typed;
    } cases[] = {{编辑框1, "24"}, {编辑框2, "60"}, {编辑框3, "60"}, {编辑框2, "-1"},
                 {编辑框1, "99999999999"}, {编辑框1, "-99999999999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Program p(kEverythingSet);
        p.files.attributes[kCloseIni] = 0x20;
        p.ui.SetChecked(选择框1, false);
        p.ui.SetChecked(选择框10, true);
        p.ui.Type(编辑框4, "99");
        // The hour is set to 1 first, so the case's field is the only one out of range.
        p.ui.Type(编辑框1, "1");
        p.ui.Type(c.box, c.typed);
        std::string fileAtMessage;
        std::size_t runValuesAtMessage = 0;
        std::uint32_t attributesAtMessage = 0;
        p.ui.onMessageBox = [&](const test::MessageBoxCall&) {
            fileAtMessage = p.files.files[kCloseIni];
            runValuesAtMessage = p.registry.machine.values.size();
            attributesAtMessage = p.files.attributes[kCloseIni];
        };
        p.Save();
        // When the message shows, the rest of the save is written, hidden and system, and the
        // Run value follows it.
        EXPECT_EQ(fileAtMessage, p.files.files[kCloseIni]);
        EXPECT_EQ(runValuesAtMessage, 1u);
        EXPECT_EQ(attributesAtMessage, 6u);
        ASSERT_EQ(p.ui.messages.size(), 1u);
        EXPECT_EQ(p.ui.messages[0].text, "时间输入格式不正确，请重新输入");
        EXPECT_EQ(p.ui.messages[0].caption, "信息：");
        EXPECT_EQ(p.ui.messages[0].kind, MessageKind::Plain);
        EXPECT_EQ(p.Value("关机时间", "小时"), "7");
        EXPECT_EQ(p.Value("关机时间", "分钟"), "30");
        EXPECT_EQ(p.Value("关机时间", "秒"), "5");
        EXPECT_EQ(p.Value("关机周期", "星期一"), "N");
        EXPECT_EQ(p.Value("启动最小化", "开关"), "Y");
        EXPECT_EQ(p.Value("提醒时间", "秒"), "99");
        EXPECT_EQ(p.registry.machine.values.size(), 1u);
        EXPECT_EQ(p.files.attributes[kCloseIni], 6u);
        EXPECT_EQ(p.ui.Text(c.box), c.typed);
    }
}

// When the first save has an out-of-range time, the time keys are left out, while the other keys
// and the attributes are still written.
TEST(ScheduleFile, OutOfRangeOnFirstSaveLeavesTheTimeAbsent) {
    Program p;
    p.ui.Type(编辑框1, "24");
    p.Save();
    EXPECT_EQ(p.ui.messages.size(), 1u);
    EXPECT_EQ(p.Value("关机时间", "小时"), "<missing>");
    EXPECT_EQ(p.Value("关机周期", "星期一"), "N");
    EXPECT_EQ(p.files.attributes[kCloseIni], 6u);
}

// Reminder seconds are saved as typed and load back unchanged, even when they are not a number.
TEST(ScheduleFile, ReminderSecondsAreSavedAndLoadedAsTyped) {
    for (const char* typed : {"abc", "", "０７", "-1", "1 2"}) {
        SCOPED_TRACE(typed);
        Program p;
        p.ui.Type(编辑框4, typed);
        p.Save();
        Program next(p.files.files[kCloseIni]);
        EXPECT_EQ(next.ui.Text(编辑框4), typed);
    }
}

// close.ini is expected beside the executable, including under a UNC path, a directory whose name
// ends in the 0x5C trail byte of 誠, and a 0x80 byte.
TEST(ScheduleFile, SettingsLiveBesideTheExecutable) {
    struct Case {
        const char* exe;
        const char* file;
    } cases[] = {{"C:\\timer.exe", "C:\\close.ini"},
                 {"\\\\server\\share\\timer.exe", "\\\\server\\share\\close.ini"},
                 {"D:\\誠\\timer.exe", "D:\\誠\\close.ini"},
                 {"D:\\\x80\\timer.exe", "D:\\\x80\\close.ini"}};  // 0x80: the euro sign
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        AppFixture f;
        f.files.executablePath = c.exe;
        f.files.files[c.file] = "[关机时间]\r\n小时=13\r\n";
        ASSERT_TRUE(f.Start());
        EXPECT_EQ(f.ui.Text(编辑框1), "13");
        f.ui.Click(保存);
        // Only one file exists after the save, so it went to the same path that was loaded.
        EXPECT_EQ(f.files.files.size(), 1u);
        EXPECT_EQ(f.files.attributes[c.file], 6u);
    }
}

// When the files cannot be written, the save shows no message and the old file remains, so the
// next start shows Monday still ticked.
TEST(ScheduleFile, AFailedWriteIsSilentAndTheNextStartLoadsTheOldFile) {
    Program p(kEverythingSet);
    p.files.writable = false;
    p.ui.SetChecked(选择框1, false);
    p.Save();
    EXPECT_TRUE(p.ui.messages.empty());
    Program next(p.files.files[kCloseIni]);
    EXPECT_TRUE(next.ui.Checked(选择框1));
}

// The 15 writes of a save one at a time, in the order of its steps, over the file as it was:
// what the save's one replace must give.
std::string OneWriteEach(const std::optional<std::string>& before, test::FakeUi& ui) {
    // A separate MemoryFiles instance, so the model never touches the program's own files.
    test::MemoryFiles files;
    if (before) files.files[kCloseIni] = *before;
    auto write = [&](const char* section, const char* key, const std::string& value) {
        WriteIniValue(files, kCloseIni, section, key, value);
    };
    auto flag = [&](mainwnd::Id box) { return std::string(ui.Checked(box) ? "Y" : "N"); };
    const char* days[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    for (int i = 0; i < 7; ++i) write("关机周期", days[i], flag(kBoxes[i]));
    write("开机启动", "开关", flag(选择框9));
    write("启动最小化", "开关", flag(选择框10));
    const mainwnd::Id radios[] = {单选框1, 单选框2, 单选框3};
    // Only the checked radio writes the action, as 1 to 3, and the code writes no action key if
    // none is checked.
    for (int i = 0; i < 3; ++i)
        if (ui.Checked(radios[i])) write("关机操作", "关机方式", std::to_string(i + 1));
    write("提醒时间", "是否提醒", flag(选择框8));
    write("提醒时间", "秒", ui.Text(编辑框4));
    // All three times are converted first; if any of them is out of range, none of the three keys
    // is written.
    const std::int32_t hour = TextToInteger(ui.Text(编辑框1)),
                       minute = TextToInteger(ui.Text(编辑框2)),
                       second = TextToInteger(ui.Text(编辑框3));
    if (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59) {
        write("关机时间", "小时", IntegerToText(hour));
        write("关机时间", "分钟", IntegerToText(minute));
        write("关机时间", "秒", IntegerToText(second));
    }
    // count avoids operator[], which would add an entry, before choosing the marker.
    return files.files.count(kCloseIni) ? files.files[kCloseIni] : "<missing>";
}

// One save is one replace of the file, with exactly the bytes of its 15 writes one at a time,
// whatever the file held: hand-edited, duplicate sections, other line ends, hostile bytes.
TEST(ScheduleFile, ASaveIsOneReplaceWithTheBytesOfItsWritesOneByOne) {
    using namespace std::string_literals;
    // The fixed seed gives the same 4096 bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string randomBytes(4096, '\0');
    // Each byte takes the low 8 bits of one draw.
    for (char& c : randomBytes) c = static_cast<char>(random() & 0xFF);
    struct Case {
        const char* what;
        std::optional<std::string> before;  // none: no file
    } cases[] = {
        {"no file", std::nullopt},
        {"empty", ""},
        {"as a save leaves it", kEverythingSet},
        {"hand-edited", "; 定时关机\r\n[关机时间]\r\n 小时 = \"7\" \r\n备注=手改\r\n\r\n[关机周期]\r\n"
                        "星期日=Y\r\n  星期一 =N\r\n\r\n \r\n[其他]\r\nx=1\r\n"},
        {"duplicate sections", "[关机周期]\r\n星期一=Y\r\n[提醒时间]\r\n秒=5\r\n[关机周期]\r\n"
                               "星期二=Y\r\n[提醒时间]\r\n是否提醒=Y\r\n"},
        {"no final line break", "[关机操作]\r\n关机方式=2"},
        {"LF and CR line ends", "[关机周期]\n星期三=Y\n[关机时间]\r小时=9\r"},
        {"keys before any section, headers that only look alike",
         "秒=1\r\n[关机时间 ]x]\r\n小时=1\r\n[关机时间]]\r\n分钟=2\r\n[关机时间\r\n秒=3\r\n"},
        {"NUL bytes", "[关机周期]\r\n星期一=Y\r\n星期二=\0Y\r\n\0星期三=Y\r\n[提醒\0时间]\r\n"
                      "秒=45\r\n[关机时间]\r\n小时=1\0" "2\r\n\0分钟=30\r\n\0\0"s},
        {"random bytes", randomBytes},
        {"one long line", "[关机时间" + std::string(1 << 20, 'x')},
    };
    // One panel per branch of the time range check, so each file is tested both with and without
    // the time writes.
    struct Panel {
        const char* what;
        const char *hour, *minute, *second;
    } panels[] = {{"time in range", "08", "5", ""}, {"time out of range", "24", "0", "0"}};
    for (const Case& c : cases) {
        for (const Panel& panel : panels) {
            SCOPED_TRACE(std::string(c.what) + ", " + panel.what);
            Program p;
            if (c.before) p.files.files[kCloseIni] = *c.before;
            for (mainwnd::Id box : {选择框2, 选择框3, 选择框8, 选择框10}) p.ui.SetChecked(box, true);
            p.ui.SetChecked(单选框1, false);
            p.ui.SetChecked(单选框3, true);
            p.ui.Type(编辑框1, panel.hour);
            p.ui.Type(编辑框2, panel.minute);
            p.ui.Type(编辑框3, panel.second);
            p.ui.Type(编辑框4, "45");
            // The expected text is built before Save, from the same starting file and the same
            // control states.
            const std::string expected = OneWriteEach(c.before, p.ui);
            p.Save();
            EXPECT_EQ(p.files.files[kCloseIni], expected);
            // Exactly one replace per save, whatever the file held before.
            EXPECT_EQ(p.files.replaceCount, 1);
            EXPECT_EQ(p.files.attributes[kCloseIni], 6u);
        }
    }
}

}  // namespace
}  // namespace sut
