/*
 * Tests how a save turns the start-minimised and start-with-Windows boxes into the Run value under
 * the fake registry's machine and user roots, and when it shows the refusal message. Program
 * starts the app on a chosen executable path; SaveWith ticks the two boxes and presses save, and
 * Run reads one root's value. The table test covers each mix of write rights and earlier values.
 * The last test and the ordering test check, through hooks on the registry and on message boxes,
 * what close.ini holds when the registry changes and when each message shows.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "FakeServices.h"
#include "platform/layouts/MainWindowLayout.h"
#include "settings/Autostart.h"
#include "settings/Ini.h"

namespace sut {
namespace {

using namespace mainwnd;
using test::AppFixture;
// The map key under which MemoryRegistry stores the Run value: the key path and the value name
// joined by a backslash.
const std::string kRunValue = "software\\microsoft\\windows\\CurrentVersion\\Run\\QEMRIVAX";
const std::string kRefused = "无法设置随 Windows 启动：没有修改注册表的权限。";

struct Program : AppFixture {
    explicit Program(const char* exe = test::kExePath) {
        files.executablePath = exe;
        // Start must not end the program, as these tests need it running to press save.
        EXPECT_TRUE(Start());
    }
    void SaveWith(bool startWithWindows, bool startMinimised) {
        ui.SetChecked(选择框9, startWithWindows);
        ui.SetChecked(选择框10, startMinimised);
        ui.Click(保存);
    }
    // The Run value under one root, "" when there is none.
    std::string Run(test::MemoryRegistry::Root& root) {
        const auto it = root.values.find(kRunValue);
        return it == root.values.end() ? "" : it->second;
    }
};

TEST(Autostart, FollowsStartMinimisedAloneOnEachSave) {
    // The registered column follows startMinimised alone; startWithWindows never decides the Run
    // value, and repeated saves with the same flags leave a single value.
    struct Step {
        bool startWithWindows, startMinimised, registered;
    } steps[] = {
        {false, true, true}, {false, true, true},   {true, false, false},
        {true, false, false}, {true, true, true},   {false, false, false},
    };
    Program p;
    for (const Step& s : steps) {
        p.SaveWith(s.startWithWindows, s.startMinimised);
        // A size of exactly 1 or 0 proves nothing else lands under the machine root; the user root
        // stays empty because the machine root is writable.
        EXPECT_EQ(p.registry.machine.values.size(), s.registered ? 1u : 0u);
        if (s.registered) {
            EXPECT_EQ(p.Run(p.registry.machine), test::kExePath);
        }
        EXPECT_TRUE(p.registry.user.values.empty());
    }
    EXPECT_TRUE(p.ui.messages.empty());
}

// The flag is written with the rest of the save, in one replace of the file: the Run value
// follows that.
TEST(Autostart, ChangesRightAfterTheStartMinimisedFlagIsWritten) {
    Program p;
    std::string fileAtCall;
    // The hook runs before each registry write or delete, so it captures the file as it was when
    // the Run value changed.
    p.registry.onChange = [&] { fileAtCall = p.files.files[test::kCloseIni]; };
    p.SaveWith(false, true);
    EXPECT_NE(fileAtCall.find("[启动最小化]\r\n开关=Y\r\n"), std::string::npos);
    // Equal to the final file: nothing rewrote close.ini after the registry change.
    EXPECT_EQ(fileAtCall, p.files.files[test::kCloseIni]);
}

// An unquoted path with a blank would let Windows start C:\Program.exe in its place.
TEST(Autostart, APathWithBlanksIsQuoted) {
    Program p("C:\\Program Files\\定时 关机\\Sutremo.exe");
    p.SaveWith(false, true);
    EXPECT_EQ(p.Run(p.registry.machine), "\"C:\\Program Files\\定时 关机\\Sutremo.exe\"");
    // With writes refused, the second save finds the quoted machine value left by the first.
    p.registry.machine.writable = false;
    p.SaveWith(false, true);  // the machine value starts this program already
    EXPECT_TRUE(p.registry.user.values.empty());
    EXPECT_TRUE(p.ui.messages.empty());
}

// Which Run values a save leaves, for every user (machine) and for this user, by what each key
// permits and what it held; "" is no value. The program is C:\Tools\Sutremo.exe.
TEST(Autostart, MachineWideWhenPermittedPerUserOtherwise) {
    constexpr const char* kSelf = test::kExePath;
    constexpr const char* kOther = "C:\\Old place\\Sutremo.exe";  // left by a copy elsewhere
    // Each row sets both roots' rights and earlier values, saves with startMinimised ticked or
    // not, then checks both Run values and whether the single refusal message shows.
    struct Row {
        const char* name;
        bool ticked;
        bool machineWritable;
        const char* machineBefore;
        bool userWritable;
        const char* userBefore;
        const char* machineAfter;
        const char* userAfter;
        bool message;
    } rows[] = {
        // ticked
        {"admin: the machine value", true, true, "", true, "", kSelf, "", false},
        {"admin: another copy's value replaced", true, true, kOther, true, "", kSelf, "", false},
        {"admin: an earlier per-user value removed", true, true, "", true, kSelf, kSelf, "", false},
        {"admin: per-user value that cannot go stays", true, true, "", false, kOther, kSelf, kOther,
         false},
        {"no rights: the per-user value", true, false, "", true, "", "", kSelf, false},
        {"no rights: another copy's per-user value replaced", true, false, "", true, kOther, "",
         kSelf, false},
        {"no rights: the machine value starts this program already", true, false, kSelf, true,
         kOther, kSelf, "", false},
        {"no rights: the machine value in other case", true, false, "c:\\TOOLS\\sutremo.EXE", true,
         "", "c:\\TOOLS\\sutremo.EXE", "", false},
        {"no rights: the machine value quoted", true, false, "\"C:\\Tools\\Sutremo.exe\"", true, "",
         "\"C:\\Tools\\Sutremo.exe\"", "", false},
        {"no rights: another copy's machine value stays", true, false, kOther, true, "", kOther,
         kSelf, false},
        {"no rights anywhere", true, false, "", false, "", "", "", true},
        {"no rights anywhere, another copy's value", true, false, kOther, false, kOther, kOther,
         kOther, true},
        {"no rights anywhere, the machine value is this program", true, false, kSelf, false, "",
         kSelf, "", false},
        // unticked
        {"admin: both removed", false, true, kSelf, true, kSelf, "", "", false},
        {"admin: another copy's value removed", false, true, kOther, true, "", "", "", false},
        {"no rights: nothing there", false, false, "", true, "", "", "", false},
        {"no rights: the per-user value removed", false, false, "", true, kSelf, "", "", false},
        {"no rights: the machine value stays", false, false, kSelf, true, kSelf, kSelf, "", true},
        {"no rights: another copy's machine value stays", false, false, kOther, true, "", kOther,
         "", true},
        {"admin: a per-user value that cannot go stays", false, true, kSelf, false, kSelf, "", kSelf,
         true},
        {"no rights anywhere, nothing there", false, false, "", false, "", "", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Program p;
        for (auto [root, before, writable] :
             {std::tuple{&p.registry.machine, r.machineBefore, r.machineWritable},
              std::tuple{&p.registry.user, r.userBefore, r.userWritable}}) {
            if (*before) root->values[kRunValue] = before;
            root->writable = writable;
        }
        // startWithWindows stays false, as only the start-minimised flag decides the Run value.
        p.SaveWith(false, r.ticked);
        EXPECT_EQ(p.Run(p.registry.machine), r.machineAfter);
        EXPECT_EQ(p.Run(p.registry.user), r.userAfter);
        if (r.message) {
            ASSERT_EQ(p.ui.messages.size(), 1u);
            EXPECT_EQ(p.ui.messages[0].text, kRefused);
            EXPECT_EQ(p.ui.messages[0].caption, "信息：");
            EXPECT_EQ(p.ui.messages[0].kind, MessageKind::Plain);
        } else {
            EXPECT_TRUE(p.ui.messages.empty());
        }
        // The flag reaches close.ini whatever the registry allowed: Y when ticked, N otherwise.
        EXPECT_EQ(ReadIniValue(p.files, test::kCloseIni, "启动最小化", "开关"),
                  r.ticked ? "Y" : "N");
    }
}

// Both messages of one save, each waiting for the one before: the Run value's first, as it is
// set before the time is checked; the file is written by then.
TEST(Autostart, TheRefusalComesBeforeTheTimeMessage) {
    Program p;
    // Both roots refuse writes so the refusal message shows; typing 24 into the hour box makes the
    // time check fail too.
    p.registry.machine.writable = p.registry.user.writable = false;
    std::vector<std::string> files;
    // Each message box records close.ini as it stands while that box is open.
    p.ui.onMessageBox = [&](const test::MessageBoxCall&) {
        files.push_back(p.files.files[test::kCloseIni]);
    };
    p.ui.Type(编辑框1, "24");
    p.SaveWith(false, true);
    ASSERT_EQ(p.ui.messages.size(), 2u);
    EXPECT_EQ(p.ui.messages[0].text, kRefused);
    EXPECT_EQ(p.ui.messages[1].text, "时间输入格式不正确，请重新输入");
    ASSERT_EQ(files.size(), 2u);
    // The first message already sees the flag written, so the file is saved before the Run value
    // and its refusal.
    EXPECT_NE(files[0].find("[启动最小化]\r\n开关=Y\r\n"), std::string::npos);
}

}  // namespace
}  // namespace sut
