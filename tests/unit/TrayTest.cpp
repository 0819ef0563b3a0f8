/*
 * Checks how the main window answers tray clicks, close requests, minimising, moves and a close
 * query, all through the fake UI of the test fixture. Each table case builds a fresh started
 * program, sets the window's visibility and state, runs one action, then checks visibility, state
 * and the last tray tip. Every case also checks that the window is still open and the program has
 * not ended. Two more tests cover the tray's popup menu and a start straight into the tray.
 */
#include <gtest/gtest.h>

#include "FakeServices.h"
#include "platform/layouts/MainWindowLayout.h"
#include "app/Tray.h"

namespace sut {
namespace {

using namespace mainwnd;
using test::AppFixture;
constexpr WindowId kMain = WindowId::MainWindow;

// A started program whose tray tip was last set to something else, so that every step that
// sets the tip shows.
struct Shown : AppFixture {
    Shown() {
        EXPECT_TRUE(Start());
        ui.SetTrayIcon("other");
    }
};

TEST(Tray, TransitionTable) {
    struct Case {
        const char* what;
        bool startVisible;
        WindowState startState;
        void (*act)(Shown&);
        bool visible;
        WindowState state;
        const char* tip;  // the last tip after the event
        bool answer;      // what a close request was answered
    } cases[] = {
        {"close request", true, WindowState::Normal,
         [](Shown& f) { EXPECT_FALSE(f.ui.RequestClose(kMain)); }, false, WindowState::Normal,
         "Orvandel - Sutremo", false},
        {"minimise", true, WindowState::Normal,
         [](Shown& f) {
             // The state is set before the event is raised, so the handler already finds the
             // window minimised when it reacts to the move.
             f.ui.SetState(kMain, WindowState::Minimised);
             f.ui.Raise(kMain, {EventKind::PositionChanged});
         },
         false, WindowState::Minimised, "Orvandel - Sutremo", true},
        {"move while normal", true, WindowState::Normal,
         [](Shown& f) { f.ui.Raise(kMain, {EventKind::PositionChanged}); }, true,
         WindowState::Normal, "Orvandel - Sutremo", true},
        {"left click while shown", true, WindowState::Normal, [](Shown& f) { f.ui.Tray(1); },
         false, WindowState::Normal, "Orvandel - Sutremo", true},
        {"left click while hidden", false, WindowState::Minimised,
         [](Shown& f) { f.ui.Tray(1); }, true, WindowState::Normal, "other", true},
        {"double click", true, WindowState::Normal,
         [](Shown& f) {
             // The left-click case shows that one click hides a shown window, so the window ending
             // up shown here means the later clicks bring it back.
             f.ui.Tray(1);
             f.ui.Tray(2);
             f.ui.Tray(1);
         },
         true, WindowState::Normal, "Orvandel - Sutremo", true},
        {"query of Windows while hidden", false, WindowState::Normal,
         [](Shown& f) {
             // A hidden window answers the query with false; the checks after the case confirm
             // that the window stays open and the program goes on.
             EXPECT_FALSE(f.ui.Raise(kMain, {EventKind::CanBeClosed}));
         },
         false, WindowState::Normal, "Orvandel - Sutremo", false},
        {"right click", false, WindowState::Normal, [](Shown& f) { f.ui.Tray(3); }, false,
         WindowState::Normal, "other", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown f;
        f.ui.SetWindowVisible(kMain, c.startVisible);
        f.ui.SetState(kMain, c.startState);
        c.act(f);
        EXPECT_EQ(f.ui.WindowVisible(kMain), c.visible);
        EXPECT_EQ(f.ui.State(kMain), c.state);
        EXPECT_EQ(f.ui.LastTip(), c.tip);
        // No case in the table closes the window or ends the program, not even the close request.
        EXPECT_TRUE(f.ui.IsOpen(kMain));
        EXPECT_FALSE(f.ui.ended);
    }
}

TEST(Tray, RightClickPopsUpTheFileMenuAndItsItemsRunTheirCommands) {
    Shown f;
    f.ui.Tray(3);
    EXPECT_EQ(f.ui.popups, std::vector<ControlId>{文件});
    // Choosing 退出 ends the program, and the fake reports that by throwing ProgramEnded.
    EXPECT_THROW(f.ui.Select(退出), test::ProgramEnded);
}

TEST(Tray, StartInTrayLeavesOnlyTheIcon) {
    AppFixture f;
    ASSERT_TRUE(f.Start());
    // Cleared so that the check below counts only the tips StartInTray sets, which must be exactly
    // one.
    f.ui.trayTips.clear();
    StartInTray(f.app);
    EXPECT_FALSE(f.ui.WindowVisible(kMain));
    EXPECT_EQ(f.ui.State(kMain), WindowState::Minimised);
    EXPECT_EQ(f.ui.trayTips, std::vector<std::string>{"Orvandel - Sutremo"});
    f.ui.Tray(1);
    EXPECT_TRUE(f.ui.WindowVisible(kMain));
    EXPECT_EQ(f.ui.State(kMain), WindowState::Normal);
}

}  // namespace
}  // namespace sut
