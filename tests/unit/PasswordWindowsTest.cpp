/*
 * Drives the password windows through a fake UI. Each test starts the program over in-memory
 * settings and scripts the modal windows through ui.onModal, which runs while the window is open.
 * Typing and pressing OK therefore happen inside the call that opened the window, such as Select
 * or Start, and the test inspects the state after that call returns. The tests store passwords
 * with WritePassword before Start(), so start-up already sees them. They then check messages,
 * stored passwords, menu items and which windows remain open.
 */
#include <gtest/gtest.h>

#include "FakeServices.h"
#include "PasswordFixture.h"
#include "platform/layouts/Layouts.h"
#include "platform/layouts/MainWindowLayout.h"
#include "platform/layouts/PasswordLayouts.h"
#include "app/PasswordWindows.h"

namespace sut {
namespace {

using K = PasswordKind;
using test::AppFixture;
using test::EnterPassword;
using test::ItemShowsSet;
using test::kPasswordBox;
using test::kPasswordKinds;
using test::PasswordKindRow;
using test::ProgramEnded;
constexpr WindowId kMain = WindowId::MainWindow;

// LocateSettings in the constructor lets Store write passwords before Start() is called.
struct Program : AppFixture {
    Program() { LocateSettings(); }
    void Store(K kind, std::string_view password) { WritePassword(app.settings, app.scrambleDraws, kind, password); }
    // Types each text in turn into the modal window and presses OK after each.
    void Answer(std::vector<std::string> texts) {
        // The lambda copies texts because it runs after Answer has returned. It stops as soon as
        // the window has closed, so no text is typed after one that was accepted.
        ui.onModal = [this, texts](WindowId window) {
            for (const std::string& t : texts) {
                if (!ui.IsOpen(window)) break;
                EnterPassword(ui, window, t);
            }
        };
    }
};

// For every kind and every input, the test expects exactly one message, a stored value only on
// success, and the window still open after OK only on failure. The six-byte minimum counts bytes:
// "两个" is 4 bytes and rejected, "三个字" is 6 bytes and accepted.
TEST(PasswordWindows, SetWindowChecksBytesAndStoresExactlyWhatWasTyped) {
    struct Case {
        const char* typed;
        const char* message;
        MessageKind kind;
        bool stored;
    } cases[] = {
        {"", "请输入密码", MessageKind::Warning, false},
        {"abc", "请输入6位以上的密码", MessageKind::Warning, false},
        {"Abc12", "请输入6位以上的密码", MessageKind::Warning, false},
        {"两个", "请输入6位以上的密码", MessageKind::Warning, false},  // 4 bytes
        {"三个字", "密码设置成功！", MessageKind::Information, true},    // 6 bytes
        {"Abc123", "密码设置成功！", MessageKind::Information, true},
        {" a  b ", "密码设置成功！", MessageKind::Information, true},     // blanks count
    };
    for (const PasswordKindRow& k : kPasswordKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " " + std::string(LayoutOf(k.setWindow).name));
            // A fresh Program per case, so no password from an earlier case is already stored.
            Program f;
            ASSERT_TRUE(f.Start());
            bool openAfterOk = false;
            std::string textAfterOk;
            f.ui.onModal = [&](WindowId w) {
                ASSERT_EQ(w, k.setWindow);
                EnterPassword(f.ui, w, c.typed);
                // This is recorded inside the callback, right after OK, because once Select
                // returns the window is expected to be closed in every case.
                openAfterOk = f.ui.IsOpen(w);
                if (openAfterOk) textAfterOk = f.ui.Text(w, kPasswordBox);
            };
            f.ui.Select(k.setItem);
            ASSERT_EQ(f.ui.messages.size(), 1u);
            EXPECT_EQ(f.ui.messages[0].text, c.message);
            EXPECT_EQ(f.ui.messages[0].kind, c.kind);
            EXPECT_EQ(f.ui.messages[0].caption, "提示");
            EXPECT_EQ(ReadPassword(f.app.settings, k.kind), c.stored ? c.typed : "");
            EXPECT_EQ(ItemShowsSet(f.ui, k), c.stored);
            EXPECT_EQ(openAfterOk, !c.stored);
            if (!c.stored) {
                EXPECT_EQ(textAfterOk, c.typed);
            }
            EXPECT_FALSE(f.ui.IsOpen(k.setWindow));
            EXPECT_FALSE(f.ui.ended);
        }
}

// Checks the order within one successful set, using the second kind row. When the message box
// shows, the menu item already reads as set and the set window is still open.
TEST(PasswordWindows, SuccessMessageComesAfterTheItemsSwitchedAndBeforeTheWindowCloses) {
    Program f;
    ASSERT_TRUE(f.Start());
    const PasswordKindRow& k = kPasswordKinds[1];
    f.ui.onMessageBox = [&](const test::MessageBoxCall&) {
        EXPECT_TRUE(ItemShowsSet(f.ui, k));
        EXPECT_TRUE(f.ui.IsOpen(k.setWindow));
    };
    f.Answer({"exit11"});
    f.ui.Select(k.setItem);
    EXPECT_EQ(f.ui.messages.size(), 1u);
}

// Clearing opens no window and shows no message. The final part checks that, once the exit
// password is cleared, choosing exit ends the program and the main window is the only one ever
// opened.
TEST(PasswordWindows, ClearItemClearsWithoutAskingAndShowsTheSetItemAgain) {
    for (const PasswordKindRow& k : kPasswordKinds) {
        Program f;
        f.Store(k.kind, "secret1");
        f.Answer({"secret1"});  // only the start prompt asks, at start-up
        ASSERT_TRUE(f.Start());
        ASSERT_TRUE(ItemShowsSet(f.ui, k));
        const std::size_t opened = f.ui.opened.size();
        f.ui.Select(k.clearItem);
        EXPECT_FALSE(IsPasswordSet(f.app.settings, k.kind));
        EXPECT_FALSE(ItemShowsSet(f.ui, k));
        // An unchanged count of opened windows means no prompt appeared.
        EXPECT_EQ(f.ui.opened.size(), opened);
        EXPECT_TRUE(f.ui.messages.empty());
    }
    Program f;
    f.Store(K::Exit, "exit11");
    ASSERT_TRUE(f.Start());
    f.ui.Select(mainwnd::清除软件退出密码);
    EXPECT_THROW(f.ui.Select(mainwnd::退出), ProgramEnded);  // at once, no prompt
    EXPECT_EQ(f.ui.opened, std::vector<WindowId>{kMain});
}

// With exit and lock passwords stored but no start password, only those two items switch at
// start-up.
TEST(PasswordWindows, StartUpSwitchesTheItemOfEveryStoredPassword) {
    Program f;
    f.Store(K::Exit, "exit11");
    f.Store(K::Lock, "lock11");
    ASSERT_TRUE(f.Start());
    EXPECT_FALSE(ItemShowsSet(f.ui, kPasswordKinds[0]));
    EXPECT_TRUE(ItemShowsSet(f.ui, kPasswordKinds[1]));
    EXPECT_TRUE(ItemShowsSet(f.ui, kPasswordKinds[2]));
    EXPECT_EQ(f.ui.opened, std::vector<WindowId>{kMain});  // no prompt without a start password
}

// Texts that differ from the stored "Secret" by case or a blank, then the password itself.
TEST(PasswordWindows, PromptsMatchByteForByteAndAllowAnyNumberOfTries) {
    // The empty text is expected to draw the warning; each of the four near-misses draws an error;
    // the final correct text adds no message. That gives the five expected entries.
    const std::vector<std::string> tries = {"", "secret", "Secret ", " Secret", "SECRET", "Secret"};
    const std::vector<std::string> expected = {"请输入密码！", "密码错误,请重新输入！",
                                               "密码错误,请重新输入！", "密码错误,请重新输入！",
                                               "密码错误,请重新输入！"};
    for (const PasswordKindRow& k : kPasswordKinds) {
        SCOPED_TRACE(std::string(LayoutOf(k.prompt).name));
        Program f;
        f.Store(k.kind, "Secret");
        // For exit and lock, a start password is stored as well. Start-up then opens the start
        // prompt first, and the callback answers it before the loop runs for the prompt under
        // test.
        if (k.kind != K::Start) f.Store(K::Start, "start1");
        std::vector<std::string> texts;
        bool stayedOpenWithTheText = true;
        f.ui.onModal = [&](WindowId w) {
            if (w == WindowId::StartPasswordPrompt && k.kind != K::Start) {
                EnterPassword(f.ui, w, "start1");
                return;
            }
            for (const std::string& t : tries) {
                EnterPassword(f.ui, w, t);
                // The loop stops at the correct text, because after it the window is closed or the
                // program has ended.
                if (t == "Secret") break;
                // Every wrong try must leave the prompt open with the typed text still in the box.
                stayedOpenWithTheText = stayedOpenWithTheText && f.ui.IsOpen(w) &&
                                        f.ui.Text(w, kPasswordBox) == t;
            }
        };
        // Each kind reaches its prompt in its own way. Start asks inside Start(). Exit asks from
        // the exit item and then throws ProgramEnded. Lock asks from the unlock item after the
        // lock button.
        bool started = f.Start();
        if (k.kind == K::Exit) {
            ASSERT_TRUE(started);
            EXPECT_THROW(f.ui.Select(mainwnd::退出), ProgramEnded);
        } else if (k.kind == K::Lock) {
            ASSERT_TRUE(started);
            f.ui.Click(mainwnd::按钮1);  // lock
            f.ui.Select(mainwnd::解锁);
            EXPECT_FALSE(f.ui.Visible(mainwnd::解锁));  // unlocked
        } else {
            EXPECT_TRUE(started);
        }
        EXPECT_TRUE(stayedOpenWithTheText);
        // The exit prompt is not closed first: the program ends from inside it.
        EXPECT_EQ(f.ui.IsOpen(k.prompt), k.kind == K::Exit);
        ASSERT_EQ(f.ui.messages.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(f.ui.messages[i].text, expected[i]);
            EXPECT_EQ(f.ui.messages[i].kind, i == 0 ? MessageKind::Warning : MessageKind::Error);
            EXPECT_EQ(f.ui.messages[i].caption, "提示");
        }
    }
}

// The start prompt opens before the main window is shown: the callback sees no tray tip yet. After
// the right password, both stored items show as set, the main window is visible and exactly one
// tray tip exists.
TEST(PasswordWindows, StartPromptComesFirstAndTheStartGoesOnAfterTheRightPassword) {
    Program f;
    f.Store(K::Start, "start1");
    f.Store(K::Lock, "lock11");
    bool mainShownMeanwhile = true;
    f.ui.onModal = [&](WindowId w) {
        EXPECT_EQ(w, WindowId::StartPasswordPrompt);
        mainShownMeanwhile = !f.ui.trayTips.empty();  // no position change, no icon yet
        // The fake clock moves 2000 ms while the prompt is open, and the time label is then
        // compared to a fixed text.
        f.ui.Advance(2000);
        EnterPassword(f.ui, w, "start1");
    };
    ASSERT_TRUE(f.Start());
    EXPECT_FALSE(mainShownMeanwhile);
    EXPECT_EQ(f.ui.opened, (std::vector<WindowId>{kMain, WindowId::StartPasswordPrompt}));
    EXPECT_TRUE(ItemShowsSet(f.ui, kPasswordKinds[0]));
    EXPECT_TRUE(ItemShowsSet(f.ui, kPasswordKinds[2]));
    EXPECT_TRUE(f.ui.WindowVisible(kMain));
    EXPECT_EQ(f.ui.Text(mainwnd::标签2), "2014年5月10日13时39分26秒星期六");  // shown: now
    EXPECT_EQ(f.ui.trayTips, std::vector<std::string>{"Orvandel - Sutremo"});
}

// Every way of leaving the start prompt without the right password must make Start() return false,
// end the program and add no tray tip.
TEST(PasswordWindows, EveryOtherWayOutOfTheStartPromptEndsTheProgram) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this function pointer, which is what lets the cases sit
        // in one plain array.
        void (*act)(Program&, WindowId);
    } cases[] = {
        // Close button, Alt+F4, Esc and the query of Windows all arrive as a close request.
        {"close request", [](Program& f, WindowId w) { f.ui.RequestClose(w); }},
        {"wrong password, then a close request",
         [](Program& f, WindowId w) {
             EnterPassword(f.ui, w, "wrong1");
             f.ui.RequestClose(w);
         }},
        {"the prompt gone without the password", [](Program& f, WindowId w) { f.ui.CloseWindow(w); }},
        // Windows asks every top-level window, the unseen MainWindow too.
        {"the query of Windows to MainWindow", [](Program& f, WindowId) { f.ui.RequestClose(kMain); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program f;
        f.Store(K::Start, "start1");
        // The callback captures c and f by reference; it runs inside f.Start() in the same
        // iteration, while both are still alive.
        f.ui.onModal = [&](WindowId w) { c.act(f, w); };
        EXPECT_FALSE(f.Start());
        EXPECT_TRUE(f.ui.ended);
        EXPECT_TRUE(f.ui.trayTips.empty());  // MainWindow never got as far as being shown
    }
}

// For every window other than the start prompt, RequestClose is expected to return true and the
// program keeps running.
TEST(PasswordWindows, OtherWindowsJustCloseOnACloseRequest) {
    for (WindowId w : {WindowId::SetStartPasswordWindow, WindowId::SetExitPasswordWindow,
                       WindowId::SetLockPasswordWindow, WindowId::ExitPasswordPrompt,
                       WindowId::UnlockPrompt}) {
        Program f;
        ASSERT_TRUE(f.Start());
        f.ui.OpenWindow(w, false);
        EXPECT_TRUE(f.ui.RequestClose(w));
        EXPECT_FALSE(f.ui.ended);
    }
}

// Leaving the exit prompt after a wrong try keeps the program and the main window. The second
// Answer replaces the first callback, and the right password then ends the program.
TEST(PasswordWindows, ExitPromptClosedKeepsTheProgramRunning) {
    Program f;
    f.Store(K::Exit, "exit11");
    ASSERT_TRUE(f.Start());
    f.Answer({"wrong1"});  // then the close button
    f.ui.Select(mainwnd::退出);
    EXPECT_FALSE(f.ui.ended);
    EXPECT_TRUE(f.ui.IsOpen(kMain));
    f.Answer({"exit11"});
    EXPECT_THROW(f.ui.Select(mainwnd::退出), ProgramEnded);
}

// The exit password must be read at each OK, not when the prompt opens. After an outside rewrite
// the old password fails; after the file is removed the newer one fails too. That gives two
// messages, and the next exit ends at once.
TEST(PasswordWindows, PromptsReadTheFileAtTheMomentOfTheCheck) {
    Program f;
    f.Store(K::Exit, "exit11");
    ASSERT_TRUE(f.Start());
    f.ui.onModal = [&](WindowId w) {
        f.Store(K::Exit, "newer1");  // edited from outside while the prompt is open
        EnterPassword(f.ui, w, "exit11");
        ASSERT_TRUE(f.ui.IsOpen(w));
        f.files.files.clear();  // removed: nothing matches any more
        EnterPassword(f.ui, w, "newer1");
    };
    f.ui.Select(mainwnd::退出);
    EXPECT_FALSE(f.ui.ended);
    EXPECT_EQ(f.ui.messages.size(), 2u);
    EXPECT_THROW(f.ui.Select(mainwnd::退出), ProgramEnded);  // no file: no exit password
}

}  // namespace
}  // namespace sut
