// The real program's close.ini and Run value: first start, save, restart, the time check and the
// autostart entry in Wine's registry, with and without the rights to write it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "Driver.h"
#include "support/ReadOnlyKey.h"
#include "platform/layouts/MainWindowLayout.h"

namespace sut::e2e {
namespace {

using namespace mainwnd;

constexpr DWORD kHiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr wchar_t kRunKey[] = L"software\\microsoft\\windows\\CurrentVersion\\Run";

const std::string kSaved =
    "[关机周期]\r\n星期一=Y\r\n星期二=N\r\n星期三=Y\r\n星期四=N\r\n星期五=N\r\n星期六=N\r\n"
    "星期日=N\r\n[开机启动]\r\n开关=Y\r\n[启动最小化]\r\n开关=N\r\n[关机操作]\r\n关机方式=2\r\n"
    "[提醒时间]\r\n是否提醒=Y\r\n秒=15\r\n[关机时间]\r\n小时=8\r\n分钟=5\r\n秒=0\r\n";

// The main window once the start has run and the window is shown.
HWND Shown(Program& p) {
    HWND main = p.Main();
    if (main) WaitUntil([&] { return Program::Visible(main); });
    return main;
}

// Exactly hidden and system. Wine shows every file as archive as well, and the new attributes
// only after a moment, so the archive bit is set aside and callers poll.
bool HiddenSystem(const Program& p) {
    const DWORD attributes = p.Attributes("close.ini");
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & ~FILE_ATTRIBUTE_ARCHIVE) == kHiddenSystem;
}

std::string FileText(const Program& p) {
    std::string text;
    p.ReadFile("close.ini", text);
    return text;
}

// The Run value in the 32-bit registry view, where the shipped 32-bit program's value lands on
// 64-bit Windows and where every build of the program writes it; named here, not taken from the
// program, so that a build writing elsewhere fails. The user's Run key has one view.
constexpr REGSAM kRunView = KEY_WOW64_32KEY;

struct RunKey {
    HKEY root;
    REGSAM view;
};
const RunKey kMachineRun{HKEY_LOCAL_MACHINE, kRunView};
const RunKey kUserRun{HKEY_CURRENT_USER, 0};

std::wstring RunValue(const RunKey& run = kMachineRun) {
    wchar_t data[2048] = {};
    DWORD size = sizeof data;
    HKEY key = nullptr;
    if (RegOpenKeyExW(run.root, kRunKey, 0, KEY_QUERY_VALUE | run.view, &key) != ERROR_SUCCESS)
        return L"<none>";
    const LONG found = RegGetValueW(key, nullptr, L"QEMRIVAX", RRF_RT_REG_SZ, nullptr, data, &size);
    RegCloseKey(key);
    return found == ERROR_SUCCESS ? data : L"<none>";
}

// The value as an earlier copy may have left it; nullptr deletes it.
void SetRunValue(const wchar_t* command, const RunKey& run = kMachineRun) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(run.root, kRunKey, 0, nullptr, 0, KEY_SET_VALUE | run.view, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    if (command)
        RegSetValueExW(key, L"QEMRIVAX", 0, REG_SZ, reinterpret_cast<const BYTE*>(command),
                       static_cast<DWORD>((wcslen(command) + 1) * sizeof(wchar_t)));
    else
        RegDeleteValueW(key, L"QEMRIVAX");
    RegCloseKey(key);
}

TEST(SettingsE2E, FirstStartSaveAndRestart) {
    Program p;
    HWND main = Shown(p);
    ASSERT_TRUE(main);
    EXPECT_EQ(Program::Text(Program::Ctl(main, 编辑框1)), "00");
    EXPECT_EQ(Program::Text(Program::Ctl(main, 编辑框2)), "00");
    EXPECT_EQ(Program::Text(Program::Ctl(main, 编辑框3)), "00");
    EXPECT_EQ(Program::Text(Program::Ctl(main, 编辑框4)), "30");
    for (ControlId box : {选择框1, 选择框7, 选择框8, 选择框9, 选择框10})
        EXPECT_FALSE(Program::Checked(Program::Ctl(main, box))) << box;
    EXPECT_TRUE(Program::Checked(Program::Ctl(main, 单选框1)));
    EXPECT_EQ(p.Attributes("close.ini"), INVALID_FILE_ATTRIBUTES);

    for (ControlId box : {选择框1, 选择框3, 选择框8, 选择框9})
        Program::SetChecked(Program::Ctl(main, box), true);
    Program::SetChecked(Program::Ctl(main, 单选框1), false);
    Program::SetChecked(Program::Ctl(main, 单选框2), true);
    Program::SetText(Program::Ctl(main, 编辑框1), "08");
    Program::SetText(Program::Ctl(main, 编辑框2), "5");
    Program::SetText(Program::Ctl(main, 编辑框3), "");
    Program::SetText(Program::Ctl(main, 编辑框4), "15");
    Program::Click(Program::Ctl(main, 保存));
    ASSERT_TRUE(WaitUntil([&] { return HiddenSystem(p); }));
    EXPECT_EQ(FileText(p), kSaved);
    EXPECT_EQ(Program::Text(Program::Ctl(main, 编辑框1)), "08");

    // A hidden, system close.ini takes the next save all the same.
    Program::SetText(Program::Ctl(main, 编辑框4), "20");
    Program::Click(Program::Ctl(main, 保存));
    EXPECT_TRUE(WaitUntil([&] { return FileText(p).find("秒=20\r\n") != std::string::npos; }));
    EXPECT_TRUE(WaitUntil([&] { return HiddenSystem(p); }));

    Program next(Launch{.files = {{"close.ini", kSaved}}});
    HWND again = Shown(next);
    ASSERT_TRUE(again);
    EXPECT_EQ(Program::Text(Program::Ctl(again, 编辑框1)), "8");
    EXPECT_EQ(Program::Text(Program::Ctl(again, 编辑框2)), "5");
    EXPECT_EQ(Program::Text(Program::Ctl(again, 编辑框3)), "0");
    EXPECT_EQ(Program::Text(Program::Ctl(again, 编辑框4)), "15");
    for (ControlId box : {选择框1, 选择框3, 选择框8, 选择框9})
        EXPECT_TRUE(Program::Checked(Program::Ctl(again, box))) << box;
    EXPECT_FALSE(Program::Checked(Program::Ctl(again, 选择框2)));
    EXPECT_TRUE(Program::Checked(Program::Ctl(again, 单选框2)));
    EXPECT_FALSE(Program::Checked(Program::Ctl(again, 单选框1)));
}

TEST(SettingsE2E, OutOfRangeHourShowsTheMessageAndSavesTheRest) {
    Program p;
    HWND main = Shown(p);
    ASSERT_TRUE(main);
    Program::SetChecked(Program::Ctl(main, 选择框2), true);
    Program::SetText(Program::Ctl(main, 编辑框1), "24");
    Program::Click(Program::Ctl(main, 保存));
    HWND box = p.WaitWindow("信息：");
    ASSERT_TRUE(box);
    EXPECT_EQ(Program::Text(GetDlgItem(box, 0xFFFF)), "时间输入格式不正确，请重新输入");
    EXPECT_TRUE(HiddenSystem(p));  // the rest of the save is written, hidden and system, first
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return HiddenSystem(p); }));
    const std::string text = FileText(p);
    EXPECT_NE(text.find("星期二=Y\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[提醒时间]\r\n是否提醒=N\r\n秒=30\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("关机时间"), std::string::npos) << text;
    EXPECT_EQ(Program::Text(Program::Ctl(main, 编辑框1)), "24");
}

TEST(SettingsE2E, StartMinimisedAloneAddsAndRemovesTheRunValue) {
    SetRunValue(nullptr);
    Program p;
    HWND main = Shown(p);
    ASSERT_TRUE(main);
    const std::wstring self = p.Directory() + L"\\Sutremo.exe";
    Program::SetChecked(Program::Ctl(main, StartMinimisedBox), true);
    Program::Click(Program::Ctl(main, SaveButton));
    ASSERT_TRUE(WaitUntil([] { return RunValue() != L"<none>"; }));
    EXPECT_EQ(Gbk(RunValue()), Gbk(self));

    Program::SetChecked(Program::Ctl(main, StartMinimisedBox), false);
    Program::SetChecked(Program::Ctl(main, StartWithWindowsBox), true);
    Program::Click(Program::Ctl(main, SaveButton));
    EXPECT_TRUE(WaitUntil([] { return RunValue() == L"<none>"; }));
    EXPECT_TRUE(WaitUntil([&] { return FileText(p).find("[开机启动]\r\n开关=Y") != std::string::npos; }));

    // A value an earlier copy left, with its own path, is replaced by a save and removed by the next.
    SetRunValue(L"C:\\Old place\\Sutremo.exe");
    Program::SetChecked(Program::Ctl(main, StartMinimisedBox), true);
    Program::Click(Program::Ctl(main, SaveButton));
    EXPECT_TRUE(WaitUntil([&] { return RunValue() == self; })) << Gbk(RunValue());
    Program::SetChecked(Program::Ctl(main, StartMinimisedBox), false);
    Program::Click(Program::Ctl(main, SaveButton));
    EXPECT_TRUE(WaitUntil([] { return RunValue() == L"<none>"; }));
}

// A user without administrator rights, made real: the Run keys refuse writes through their DACL
// (support/ReadOnlyKey.h), which Wine's server honours for the program as Windows does for such a
// user. Each row is one save of a fresh copy; the values are read here, in another process. The
// keys' own DACLs are put back, and both values removed, after each row.
TEST(SettingsE2E, StartsWithWindowsPerMachineWhenPermittedPerUserOtherwise) {
    enum Value : std::uint8_t { None, Self };
    struct Row {
        const char* name;
        bool machineReadOnly, userReadOnly;
        Value machineBefore, userBefore;
        bool ticked;
        Value machineAfter, userAfter;
        bool message;
    } rows[] = {
        {"administrator: machine-wide, an earlier per-user value goes", false, false, None, Self,
         true, Self, None, false},
        {"no rights to the machine key: per user", true, false, None, None, true, None, Self,
         false},
        {"no rights to the machine key, unticked: the per-user value goes", true, false, None, Self,
         false, None, None, false},
        {"no rights to either key: told so, close.ini written", true, true, None, None, true, None,
         None, true},
        {"a machine value that cannot go: told so", true, false, Self, None, false, Self, None,
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        struct Clean {
            Clean() { Run(); }
            ~Clean() { Run(); }
            static void Run() {
                SetRunValue(nullptr, kMachineRun);
                SetRunValue(nullptr, kUserRun);
            }
        } clean;
        Program p;
        HWND main = Shown(p);
        ASSERT_TRUE(main);
        std::wstring self = p.Directory() + L"\\Sutremo.exe";
        if (self.find(L' ') != std::wstring::npos) self = L"\"" + self + L"\"";
        const auto expected = [&](Value v) { return v == Self ? self : std::wstring(L"<none>"); };
        if (r.machineBefore == Self) SetRunValue(self.c_str(), kMachineRun);
        if (r.userBefore == Self) SetRunValue(self.c_str(), kUserRun);
        std::optional<support::ReadOnlyKey> machineKey, userKey;
        if (r.machineReadOnly) machineKey.emplace(kMachineRun.root, kRunKey, kMachineRun.view);
        if (r.userReadOnly) userKey.emplace(kUserRun.root, kRunKey, kUserRun.view);
        ASSERT_TRUE(!machineKey || machineKey->ReadOnly());
        ASSERT_TRUE(!userKey || userKey->ReadOnly());

        Program::SetChecked(Program::Ctl(main, StartMinimisedBox), r.ticked);
        Program::Click(Program::Ctl(main, SaveButton));
        const std::string flag = std::string("[启动最小化]\r\n开关=") + (r.ticked ? "Y" : "N");
        ASSERT_TRUE(WaitUntil([&] { return FileText(p).find(flag) != std::string::npos; }));
        if (r.message) {
            EXPECT_EQ(p.TakeMessage("信息："), "无法设置随 Windows 启动：没有修改注册表的权限。");
        } else {
            // The save has written the file, so it is past the Run values: a message would be
            // open by the time the window answers.
            Program::Sync(main);
            EXPECT_EQ(p.FindWindow("信息："), nullptr);
        }
        EXPECT_TRUE(WaitUntil([&] { return RunValue(kMachineRun) == expected(r.machineAfter); }))
            << Gbk(RunValue(kMachineRun));
        EXPECT_TRUE(WaitUntil([&] { return RunValue(kUserRun) == expected(r.userAfter); }))
            << Gbk(RunValue(kUserRun));
    }
}

}  // namespace
}  // namespace sut::e2e
