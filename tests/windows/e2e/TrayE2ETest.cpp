// The tray icon as the shell shows it: read back from the shell's own tray, after what Windows
// does between windows (the "TaskbarCreated" broadcast, the move that a changed menu bar causes).
#include <gtest/gtest.h>

#include <algorithm>

#include "Driver.h"
#include "platform/layouts/MainWindowLayout.h"
#include "support/ShellTray.h"

namespace sut::e2e {
namespace {

constexpr const char* kTipIdle = "Orvandel - Sutremo";
constexpr const char* kTipScheduled = "Orvandel - Sutremo - 定时已开启";
constexpr const char* kTipLocked = "Orvandel - Sutremo - 已锁定";
constexpr UINT kIconId = 1;

// The icons a program added since the watch began, with their tips.
struct TrayWatch {
    std::vector<shell::TrayIcon> before = shell::TrayIcons();
    std::vector<std::string> Tips() const {
        std::vector<std::string> tips;
        for (const auto& icon : shell::NewIcons(before, shell::TrayIcons())) tips.push_back(icon.tip);
        return tips;
    }
    // Exactly one icon of the program, with this tip.
    bool Shows(const std::string& tip, DWORD timeoutMs = 5000) const {
        return WaitUntil([&] { return Tips() == std::vector<std::string>{tip}; }, timeoutMs);
    }
};

// A started program's window once it is shown and its icon is in the tray; nullptr until then.
HWND ShownWithItsIcon(Program& p, const TrayWatch& tray) {
    const HWND main = p.Main();
    if (!main || !WaitUntil([&] { return Program::Visible(main); }) || !tray.Shows(kTipIdle)) return nullptr;
    return main;
}

// A real right click in the middle of the program's icon in the shell's tray; the popup menu
// that it opens, nullptr when none does. A second click when the first brought nothing: the first
// click on a new display may be lost under Wine.
HWND RightClickTheIcon(Program& p, const TrayWatch& tray) {
    const auto icons = shell::NewIcons(tray.before, shell::TrayIcons());
    if (icons.size() != 1) {
        ADD_FAILURE() << icons.size() << " icons of the program in the tray";
        return nullptr;
    }
    const RECT& r = icons[0].screen;
    HWND popup = nullptr;
    for (int attempt = 0; attempt < 2 && !popup; ++attempt) {
        RightClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        WaitUntil([&] { return (popup = p.PopupMenu()) != nullptr; }, 3000);
    }
    return popup;
}

// Chooses from an open popup menu with the keyboard: Down `downs` times, then Enter.
void ChooseByKeys(HWND popup, int downs) {
    for (int i = 0; i < downs; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    WaitUntil([&] { return !IsWindowVisible(popup); });
}

struct Broadcast {
    const char* what;
    bool shellLostTheIcon;    // Explorer restarted: the icon went with it
    bool passwordWindowOpen;  // a second window of the program hears the broadcast too
};

TEST(TrayE2E, AfterTaskbarCreatedOneIconWithTheCurrentTipUntilTheProgramEnds) {
    const Broadcast rows[] = {
        {"broadcast while the icon is there", false, false},
        {"the shell lost the icon, then the broadcast", true, false},
        {"broadcast with a password window open", false, true},
    };
    for (const Broadcast& row : rows) {
        SCOPED_TRACE(row.what);
        TrayWatch tray;
        Program p;
        HWND main = p.Main();
        ASSERT_TRUE(main);
        ASSERT_TRUE(tray.Shows(kTipIdle));
        HWND setWindow = nullptr;
        if (row.passwordWindowOpen) {
            Program::Command(main, mainwnd::设置软件退出密码);
            ASSERT_TRUE(setWindow = p.WaitWindow(kSetExit));
        }
        if (row.shellLostTheIcon) {
            shell::RemoveTrayIcon(main, kIconId);
            ASSERT_TRUE(tray.Tips().empty());
        }
        shell::BroadcastTaskbarCreated();
        EXPECT_TRUE(tray.Shows(kTipIdle));
        if (setWindow) {
            PostMessageW(setWindow, WM_CLOSE, 0, 0);
            ASSERT_TRUE(WaitUntil([&] { return !IsWindow(setWindow); }));
        }

        // Later tips reach the shell.
        Program::Click(Program::Ctl(main, mainwnd::应用));
        EXPECT_TRUE(tray.Shows(kTipScheduled));
        Program::Click(Program::Ctl(main, mainwnd::应用));
        EXPECT_TRUE(tray.Shows(kTipIdle));

        // Ending takes the icon away: none is left behind in the tray.
        Program::Command(main, mainwnd::退出);
        EXPECT_EQ(p.WaitExit(), 0u);
        EXPECT_TRUE(tray.Tips().empty());
    }
}

TEST(TrayE2E, TheLockedTipStaysWhetherLockedFromTheWindowOrFromTheTray) {
    struct Way {
        const char* what;
        void (*lock)(HWND main);
    } ways[] = {
        {"\"锁   定\" in the shown window", [](HWND main) { Program::Click(Program::Ctl(main, mainwnd::按钮1)); }},
        {"\"锁定\" from the tray while hidden",
         [](HWND main) {
             PostMessageW(main, kTrayCallback, kIconId, WM_LBUTTONUP);  // hides it
             ASSERT_TRUE(WaitUntil([&] { return !Program::Visible(main); }));
             Program::Command(main, mainwnd::锁定);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        TrayWatch tray;
        Program p(WithPasswords({{"Soft lock", "Lock33x"}}));
        const HWND main = ShownWithItsIcon(p, tray);
        ASSERT_TRUE(main);
        way.lock(main);
        // The style bit: the controls of a hidden window are not "visible" to IsWindowVisible.
        HWND picture = Program::Ctl(main, mainwnd::图片框1);
        ASSERT_TRUE(WaitUntil([&] { return (GetWindowLongW(picture, GWL_STYLE) & WS_VISIBLE) != 0; }));
        // The picture shows half-way through locking; the tip is read once the lock is done.
        Program::Sync(main);
        EXPECT_EQ(tray.Tips(), std::vector<std::string>{kTipLocked});
        // A real move still puts the tip back.
        if (Program::Visible(main)) {
            RECT r = Program::Rect(main);
            SetWindowPos(main, nullptr, r.left + 10, r.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Program::Sync(main);
            EXPECT_EQ(tray.Tips(), std::vector<std::string>{kTipIdle});
        }
    }
}

// Two copies started one after the other both run, each with an icon of its own: the second's
// tip changes its own icon only, and the first copy's end takes only the first's.
TEST(TrayE2E, TwoCopiesStartedOneAfterTheOtherEachHaveTheirOwnIcon) {
    TrayWatch tray;
    Program first;
    const HWND firstMain = first.Main();
    ASSERT_TRUE(firstMain);
    ASSERT_TRUE(tray.Shows(kTipIdle));
    Program second;
    const HWND secondMain = second.Main();
    ASSERT_TRUE(secondMain);
    auto sortedTips = [&] {
        std::vector<std::string> tips = tray.Tips();
        std::sort(tips.begin(), tips.end());
        return tips;
    };
    EXPECT_TRUE(WaitUntil([&] { return sortedTips() == std::vector<std::string>{kTipIdle, kTipIdle}; }))
        << ::testing::PrintToString(tray.Tips());
    EXPECT_TRUE(first.Running());

    Program::Click(Program::Ctl(secondMain, mainwnd::应用));
    EXPECT_TRUE(WaitUntil([&] { return sortedTips() == std::vector<std::string>{kTipIdle, kTipScheduled}; }))
        << ::testing::PrintToString(tray.Tips());

    Program::Command(firstMain, mainwnd::退出);
    EXPECT_EQ(first.WaitExit(), 0u);
    EXPECT_TRUE(WaitUntil([&] { return tray.Tips() == std::vector<std::string>{kTipScheduled}; }))
        << ::testing::PrintToString(tray.Tips());
    EXPECT_TRUE(second.Running());
}

// A real right click on the icon pops up the items of "文件" as they stand, and a choice there
// runs its command as from the menu bar. Another process cannot read the popup's items under
// Wine: which item the keys reach shows them (the backend's tests read them, and where the popup
// opens). Unlocked, the first is "锁定"; locked, "解锁", then "退出", with the window shown or
// hidden in the tray.
TEST(TrayE2E, ARightClickOnTheIconPopsUpTheFileItemsAsTheyStand) {
    TrayWatch tray;
    Program p(WithPasswords({{"Soft lock", "Lock33x"}}));
    const HWND main = ShownWithItsIcon(p, tray);
    ASSERT_TRUE(main);
    const HWND picture = Program::Ctl(main, mainwnd::图片框1);
    auto locked = [&] { return (GetWindowLongW(picture, GWL_STYLE) & WS_VISIBLE) != 0; };

    HWND popup = RightClickTheIcon(p, tray);
    ASSERT_TRUE(popup) << "no popup menu";
    ChooseByKeys(popup, 1);
    EXPECT_TRUE(WaitUntil(locked)) << "the first item did not lock";
    EXPECT_TRUE(Program::Visible(main));

    PostMessageW(main, kTrayCallback, kIconId, WM_LBUTTONUP);  // into the tray
    ASSERT_TRUE(WaitUntil([&] { return !Program::Visible(main); }));
    popup = RightClickTheIcon(p, tray);
    ASSERT_TRUE(popup) << "no popup menu while hidden";
    ChooseByKeys(popup, 1);
    const HWND unlock = p.WaitWindow(kUnlockPrompt);
    ASSERT_TRUE(unlock) << "the first item did not open UnlockPrompt";
    PostMessageW(unlock, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(unlock); }));
    EXPECT_TRUE(locked());

    popup = RightClickTheIcon(p, tray);
    ASSERT_TRUE(popup) << "no popup menu after UnlockPrompt";
    ChooseByKeys(popup, 2);
    EXPECT_EQ(p.WaitExit(), 0u) << "the second item did not end the program";
    EXPECT_TRUE(tray.Tips().empty());
}

}  // namespace
}  // namespace sut::e2e
