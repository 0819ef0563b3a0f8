// The program's windows together, and without a mouse, driven with real clicks and key presses:
// the countdown stays usable whatever else is open, the tray waits while a dialog is up, the
// focus comes back after a message box, the countdown starts on giving up, and Tab follows
// reading order in every window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Driver.h"
#include "ScheduleDriver.h"
#include "platform/layouts/MainWindowLayout.h"
#include "platform/layouts/PasswordLayouts.h"
#include "platform/layouts/ReminderLayout.h"

namespace sut::e2e {
namespace {

void ShowMainFromTheTray(HWND main) {
    PostMessageW(main, kTrayCallback, 1, WM_LBUTTONUP);
    WaitUntil([&] { return Program::Visible(main); });
}

// A window of this process in front, as another program the user works in would be.
struct OtherProgramInFront {
    HWND h = CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             200, 100, nullptr, nullptr, nullptr, nullptr);
    OtherProgramInFront() {
        SetForegroundWindow(h);
        WaitUntil([&] { return GetForegroundWindow() == h; });
    }
    ~OtherProgramInFront() { DestroyWindow(h); }
};

// ---- The countdown with other windows open ----

// Whatever else of the program is open, a real click on the countdown's buttons works: a user
// who opened a window at the wrong moment can still give up, or act.
TEST(TogetherE2E, TheCountdownIsUsableWhateverElseIsOpen) {
    struct Row {
        const char* what;
        // Opens the other window once MainWindow is shown; returns what closes it afterwards.
        std::function<std::function<void()>(Program& p, HWND main)> open;
        ControlId button;  // pressed in the countdown
    };
    auto about = [](Program& p, HWND main) -> std::function<void()> {
        Program::Command(main, mainwnd::关于);
        EXPECT_TRUE(p.WaitWindow("关于"));
        return [&p] { p.TakeMessage("关于"); };
    };
    auto setWindow = [](Program& p, HWND main) -> std::function<void()> {
        Program::Command(main, mainwnd::设置软件启动密码);
        const HWND set = p.WaitWindow(kSetStart);
        EXPECT_TRUE(set);
        return [set] { PostMessageW(set, WM_CLOSE, 0, 0); };
    };
    auto messageOverSetWindow = [](Program& p, HWND main) -> std::function<void()> {
        Program::Command(main, mainwnd::设置软件启动密码);
        const HWND set = p.WaitWindow(kSetStart);
        EXPECT_TRUE(set);
        Program::Click(Program::Ctl(set, passwordwnd::按钮1));  // nothing typed: a warning
        EXPECT_TRUE(p.WaitWindow("提示"));
        return [&p, set] {
            p.TakeMessage("提示");
            PostMessageW(set, WM_CLOSE, 0, 0);
        };
    };
    const Row rows[] = {
        {"关于 open, give up", about, reminderwnd::GiveUpButton},
        {"a password window open, give up", setWindow, reminderwnd::GiveUpButton},
        {"a message box over a password window, give up", messageOverSetWindow, reminderwnd::GiveUpButton},
        {"关于 open, act now", about, reminderwnd::ActNowButton},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Scheduled s(nullptr);
        const HWND reminder = s.OpenCountdown();  // 30 s: the default count
        ASSERT_TRUE(reminder);
        ShowMainFromTheTray(s.main);
        const std::function<void()> close = row.open(s.p, s.main);
        EXPECT_TRUE(IsWindowEnabled(reminder));
        ClickAt(Program::Ctl(reminder, row.button));
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(reminder); })) << "the countdown did not take the click";
        if (row.button == reminderwnd::GiveUpButton) {
            EXPECT_EQ(Program::Text(s.Ctl(mainwnd::应用)), "开启自动关机");
            EXPECT_TRUE(Requests(s.p).empty());
        } else {
            EXPECT_TRUE(s.WaitRequests(1, 5000));
        }
        close();
    }
}

// ---- The tray while a dialog is up ----

// While a password window is open, the tray icon only brings it to the front: no window shown or
// hidden, no popup, and no command of the popup (posted as a choice from it would be) runs, so
// MainWindow is not locked behind it and no second password window opens.
TEST(TogetherE2E, TheTrayOnlyBringsAnOpenPasswordWindowToTheFront) {
    for (bool lockPasswordStored : {true, false}) {
        SCOPED_TRACE(lockPasswordStored ? "a lock password stored" : "no lock password");
        Program p(lockPasswordStored ? WithPasswords({{"Soft lock", "unlock1"}}) : Launch{});
        const HWND main = p.Main();
        ASSERT_TRUE(main);
        WaitUntil([&] { return Program::Visible(main); });
        Program::Command(main, mainwnd::设置软件启动密码);
        const HWND set = p.WaitWindow(kSetStart);
        ASSERT_TRUE(set);
        const HWND edit = Program::Ctl(set, passwordwnd::编辑框1);
        {
            OtherProgramInFront other;
            PostMessageW(main, kTrayCallback, 1, WM_LBUTTONUP);
            EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == set; }));
        }
        EXPECT_TRUE(Program::Visible(main));

        PostMessageW(main, kTrayCallback, 1, WM_RBUTTONUP);
        Settle(edit);
        EXPECT_FALSE(p.PopupMenu());
        if (p.PopupMenu()) PostMessageW(main, WM_CANCELMODE, 0, 0);

        Program::Command(main, mainwnd::锁定);
        Settle(edit);
        EXPECT_FALSE(IsWindowVisible(Program::Ctl(main, mainwnd::图片框1))) << "locked behind it";
        EXPECT_EQ(Program::Rect(main).right - Program::Rect(main).left, Px(430));
        EXPECT_FALSE(p.FindWindow(kSetLock)) << "a second password window";
        EXPECT_TRUE(IsWindow(set));
    }
}

// ---- The focus after a message box ----

// A message box closed with Enter gives the activation back to the window that was active, with
// the focus where it was.
TEST(TogetherE2E, AfterAMessageBoxTheWindowBeforeItIsActiveWithItsFocus) {
    struct Row {
        const char* what;
        Launch launch;
        // Brings up the message box; returns the window and the control that had the focus.
        std::function<std::pair<HWND, HWND>(Program& p, HWND main)> open;
        const char* caption;
    };
    const Row rows[] = {
        {"请输入6位以上的密码", Launch{},
         [](Program& p, HWND main) -> std::pair<HWND, HWND> {
             Program::Command(main, mainwnd::设置软件启动密码);
             const HWND set = p.WaitWindow(kSetStart);
             const HWND edit = Program::Ctl(set, passwordwnd::编辑框1);
             EXPECT_TRUE(WaitUntil([&] { return FocusOf(set) == edit; }));
             EXPECT_TRUE(InFront(set));
             for (wchar_t c : std::wstring(L"abc")) PressKey(static_cast<WORD>(c - L'a' + 'A'));
             PressKey(VK_TAB);  // to the OK button, then Space presses it
             const HWND ok = Program::Ctl(set, passwordwnd::按钮1);
             EXPECT_TRUE(WaitUntil([&] { return FocusOf(set) == ok; })) << "Tab from the box";
             PressKey(VK_SPACE);
             return {set, ok};
         },
         "提示"},
        {"密码错误,请重新输入！", WithPasswords({{"Soft Exit", "secret1"}}),
         [](Program& p, HWND main) -> std::pair<HWND, HWND> {
             Program::Command(main, mainwnd::退出);
             const HWND prompt = p.WaitWindow(kExitPrompt);
             const HWND edit = Program::Ctl(prompt, passwordwnd::编辑框1);
             EXPECT_TRUE(WaitUntil([&] { return FocusOf(prompt) == edit; }));
             EXPECT_TRUE(InFront(prompt));
             for (wchar_t c : std::wstring(L"wrong")) PressKey(static_cast<WORD>(c - L'a' + 'A'));
             PressKey(VK_TAB);
             const HWND ok = Program::Ctl(prompt, passwordwnd::按钮1);
             EXPECT_TRUE(WaitUntil([&] { return FocusOf(prompt) == ok; })) << "Tab from the box";
             PressKey(VK_SPACE);
             return {prompt, ok};
         },
         "提示"},
        {"关于", Launch{},
         [](Program&, HWND main) -> std::pair<HWND, HWND> {
             const HWND hour = Program::Ctl(main, mainwnd::编辑框1);
             EXPECT_TRUE(InFront(main));
             for (int i = 0; i < 7; ++i) PressKey(VK_TAB);  // past the seven weekday boxes
             EXPECT_TRUE(WaitUntil([&] { return FocusOf(main) == hour; })) << "Tab to the hour box";
             Program::Command(main, mainwnd::关于);
             return {main, hour};
         },
         "关于"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Program p(row.launch);
        const HWND main = p.Main();
        ASSERT_TRUE(main);
        WaitUntil([&] { return Program::Visible(main); });
        const auto [window, focus] = row.open(p, main);
        ASSERT_TRUE(window);
        const HWND box = p.WaitWindow(row.caption);
        ASSERT_TRUE(box);
        ASSERT_TRUE(InFront(box));
        PressKey(VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
        EXPECT_TRUE(WaitUntil([&] { return ActiveOf(main) == window; })) << "nothing active";
        EXPECT_TRUE(WaitUntil([&] { return FocusOf(main) == focus; })) << "the focus is lost";
    }
}

// ---- The keyboard in each window ----

// The countdown takes the foreground when it appears, so a key meant for another program can
// reach it: the focus starts on giving up, and Space gives up.
TEST(TogetherE2E, TheCountdownStartsWithTheFocusOnGivingUp) {
    Scheduled s(nullptr);
    const HWND reminder = s.OpenCountdown();
    ASSERT_TRUE(reminder);
    const HWND giveUp = Program::Ctl(reminder, reminderwnd::按钮2);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(reminder) == giveUp; }));
    ASSERT_TRUE(InFront(reminder));
    PressKey(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(reminder); }));
    EXPECT_EQ(Program::Text(s.Ctl(mainwnd::应用)), "开启自动关机");
    EXPECT_TRUE(Requests(s.p).empty());
}

// Each window opens with the focus on its first control, and Tab visits the controls in reading
// order, round and round; Shift+Tab goes back. The radio buttons are one stop, the selected one.
TEST(TogetherE2E, TabFollowsReadingOrderInEveryWindow) {
    using namespace mainwnd;
    using passwordwnd::编辑框1;
    using passwordwnd::按钮1;
    struct Row {
        const char* window;
        Launch launch;
        bool recording;  // the copy whose countdown can be brought on
        // Opens the window in a started program; returns it.
        std::function<HWND(Program& p, HWND main)> open;
        std::vector<ControlId> order;  // from the control that has the focus when it opens
    };
    auto shown = [](Program&, HWND main) { return main; };
    auto byMenu = [](ControlId item, const char* caption) {
        return [item, caption](Program& p, HWND main) {
            Program::Command(main, item);
            return p.WaitWindow(caption);
        };
    };
    const std::vector<ControlId> passwordWindow = {编辑框1, 按钮1};
    const Row rows[] = {
        {"MainWindow", Launch{}, false, shown,
         {选择框1, 选择框2, 选择框3, 选择框4, 选择框5, 选择框6, 选择框7, mainwnd::编辑框1, 编辑框2, 编辑框3,
          单选框1, 选择框8, 编辑框4, 保存, 应用, 选择框10, 选择框9, mainwnd::按钮1}},
        {"MainWindow, locked", WithPasswords({{"Soft lock", "unlock1"}}), false,
         [](Program&, HWND main) {
             Program::Click(Program::Ctl(main, mainwnd::按钮1));
             WaitUntil([&] { return IsWindowVisible(Program::Ctl(main, 图片框1)) != FALSE; });
             return main;
         },
         {图片框1}},
        {"ReminderWindow", Launch{}, true, nullptr, {reminderwnd::按钮2, reminderwnd::按钮1}},
        {"SetStartPasswordWindow", Launch{}, false, byMenu(设置软件启动密码, kSetStart), passwordWindow},
        {"SetExitPasswordWindow", Launch{}, false, byMenu(设置软件退出密码, kSetExit), passwordWindow},
        {"SetLockPasswordWindow", Launch{}, false, byMenu(设置软件锁定密码, kSetLock), passwordWindow},
        {"StartPasswordPrompt", WithPasswords({{"Soft boot", "start11"}}), false,
         [](Program& p, HWND) { return p.WaitWindow(kStartPrompt); }, passwordWindow},
        {"ExitPasswordPrompt", WithPasswords({{"Soft Exit", "secret1"}}), false, byMenu(退出, kExitPrompt),
         passwordWindow},
        {"UnlockPrompt", WithPasswords({{"Soft lock", "unlock1"}}), false,
         [](Program& p, HWND main) {
             Program::Click(Program::Ctl(main, mainwnd::按钮1));
             WaitUntil([&] { return IsWindowVisible(Program::Ctl(main, 图片框1)) != FALSE; });
             PostMessageW(Program::Ctl(main, 图片框1), WM_LBUTTONDOWN, MK_LBUTTON, 0);
             return p.WaitWindow(kUnlockPrompt);
         },
         passwordWindow},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        HWND window = nullptr;
        std::unique_ptr<Scheduled> scheduled;
        std::unique_ptr<Program> started;
        if (row.recording) {
            scheduled = std::make_unique<Scheduled>(nullptr);
            window = scheduled->OpenCountdown();
        } else {
            started = std::make_unique<Program>(row.launch);
            const bool prompted = std::string(row.window) == "StartPasswordPrompt";
            const HWND main = prompted ? nullptr : started->Main();
            if (main) WaitUntil([&] { return Program::Visible(main); });
            window = row.open(*started, main);
        }
        ASSERT_TRUE(window);
        auto focused = [&](ControlId id) {
            return WaitUntil([&] { return FocusOf(window) == Program::Ctl(window, id); });
        };
        ASSERT_TRUE(focused(row.order[0])) << "the focus does not start on the first control";
        ASSERT_TRUE(InFront(window));
        for (std::size_t i = 1; i <= row.order.size(); ++i) {
            PressKey(VK_TAB);
            const ControlId expected = row.order[i % row.order.size()];
            EXPECT_TRUE(focused(expected)) << "Tab " << i << ": expected control " << expected << ", focus on "
                                           << GetDlgCtrlID(FocusOf(window));
        }
        PressKey(VK_TAB, true);
        EXPECT_TRUE(focused(row.order.back())) << "Shift+Tab";
    }
}

}  // namespace
}  // namespace sut::e2e
