// Automatic shut-down end to end, in real time, with the recording copy of the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ScheduleDriver.h"
#include "platform/layouts/ReminderLayout.h"

namespace sut::e2e {
namespace {

using namespace mainwnd;

TEST(ScheduleE2E, SwitchedOnItHidesShowsTheSetTimeAndRequestsTheSavedActionAtIt) {
    Scheduled s("[关机操作]\r\n关机方式=2\r\n");
    ASSERT_TRUE(s.main);
    ASSERT_TRUE(WaitUntil([&] { return Program::Visible(s.main); }));
    // Far enough ahead that switching on and hiding are over before the set second, however slow
    // the program runs (three times as far for the emulated one).
    s.SwitchOnAhead(3 * static_cast<int>(WaitScale()), false);
    ASSERT_TRUE(WaitUntil([&] { return !Program::Visible(s.main); }));
    EXPECT_EQ(Program::Text(s.Ctl(应用)), "关闭自动关机");
    EXPECT_EQ(Program::Text(s.Ctl(标签7)), "关机时间为" + s.SetTimeText());
    SYSTEMTIME now;
    GetLocalTime(&now);
    ASSERT_LT(Ms(now), Ms(s.set)) << "switching on took until the set second: nothing to compare";
    EXPECT_TRUE(Requests(s.p).empty());

    ASSERT_TRUE(s.WaitRequests(1, 10000));
    const Request first = Requests(s.p)[0];
    EXPECT_EQ(first.call, "call=ExitWindowsEx flags=6");  // EWX_REBOOT | EWX_FORCE
    EXPECT_GE(s.After(first), 0.0);
    std::printf("request %.3f s after the set second\n", s.After(first));
    // Still running (nothing acted), it asks again on the next check of the minute.
    EXPECT_TRUE(s.WaitRequests(2, 3000));
    EXPECT_TRUE(s.p.Running());
}

// The wall clock set forward under the program asleep in the tray, to three seconds before a set
// second that leaves two seconds of the minute (58 and 59). Windows announces the change with
// WM_TIMECHANGE; a program that saw the move only at its next wake, up to half a minute later,
// would most likely miss them. The recording copy's clock runs the offset in clock-offset.txt,
// when it starts with one.
TEST(ScheduleE2E, AClockSetForwardUnderTheSleepingProgramActsAtTheSetSecond) {
    Scheduled s(nullptr, RecordingProgram(), {{"clock-offset.txt", "0"}});
    ASSERT_TRUE(s.main);
    ASSERT_TRUE(WaitUntil([&] { return Program::Visible(s.main); }));
    SYSTEMTIME now;
    GetLocalTime(&now);
    SYSTEMTIME set = Later(now, 2 * 3600);  // hours away, on whatever day
    set.wSecond = 58;
    set.wMilliseconds = 0;
    Program::SetText(s.Ctl(编辑框1), TwoDigits(set.wHour));
    Program::SetText(s.Ctl(编辑框2), TwoDigits(set.wMinute));
    Program::SetText(s.Ctl(编辑框3), TwoDigits(set.wSecond));
    for (ControlId box : kWeekdayBoxes) Program::SetChecked(s.Ctl(box), true);
    Program::Click(s.Ctl(应用));
    ASSERT_TRUE(WaitUntil([&] { return !Program::Visible(s.main); }));
    Sleep(2000);  // the check after the hide has sent it to sleep (if not, the test proves less)

    GetLocalTime(&now);
    ASSERT_TRUE(s.MoveClock(Ms(set) - 3000 - Ms(now)));
    SendMessageW(s.main, WM_TIMECHANGE, 0, 0);

    ASSERT_TRUE(s.WaitRequests(1, 10000));
    EXPECT_FALSE(s.WaitRequests(3, 3000));  // then the minute is over on the program's clock
    // Asked in the set seconds on the program's clock, once each, as checks every second would.
    const std::vector<Request> requests = Requests(s.p);
    int last = 0;
    for (const Request& r : requests) {
        std::printf("request at %02d:%02d:%02d.%03d on the program's clock\n", r.clockHour,
                    r.clockMinute, r.clockSecond, r.clockMs);
        EXPECT_EQ(r.clockHour, set.wHour);
        EXPECT_EQ(r.clockMinute, set.wMinute);
        EXPECT_GE(r.clockSecond, 58);
        EXPECT_GT(r.clockSecond, last);
        last = r.clockSecond;
    }
}

// Switched on for a time hours away and asleep in the tray, the boxes set by another program (an
// accessibility tool, say) to a second of the current minute: the request comes at it, not at the
// next wake up to half a minute later, after the minute. The boxes come one after another, hour
// first: the new hour and minute with the old second (:00) would be due at once, and no request
// may come before the set second. The program's clock is put at :35 of a minute on switching on,
// so that the sleep it then starts would end in the next minute.
TEST(ScheduleE2E, TimeBoxesSetByAnotherProgramWhileAsleepAreCheckedWithinTheSecond) {
    Scheduled s(nullptr, RecordingProgram(), {{"clock-offset.txt", "0"}});
    ASSERT_TRUE(s.main);
    ASSERT_TRUE(WaitUntil([&] { return Program::Visible(s.main); }));
    SYSTEMTIME now;
    GetLocalTime(&now);
    SYSTEMTIME start = now;  // on the program's clock
    start.wSecond = 35;
    start.wMilliseconds = 0;
    ASSERT_TRUE(s.MoveClock(Ms(start) - Ms(now)));  // switched off: nothing to check yet
    const DWORD started = GetTickCount();
    const SYSTEMTIME away = Later(start, 2 * 3600);
    Program::SetText(s.Ctl(编辑框1), TwoDigits(away.wHour));
    Program::SetText(s.Ctl(编辑框2), TwoDigits(start.wMinute));
    Program::SetText(s.Ctl(编辑框3), "00");
    for (ControlId box : kWeekdayBoxes) Program::SetChecked(s.Ctl(box), true);
    Program::SetChecked(s.Ctl(选择框8), false);
    Program::Click(s.Ctl(应用));
    ASSERT_TRUE(WaitUntil([&] { return !Program::Visible(s.main); }));
    // :38: the check after the hide has sent it to sleep (if not, the test proves less).
    const DWORD spent = GetTickCount() - started;
    Sleep(spent < 3000 ? 3000 - spent : 0);
    Program::SetText(s.Ctl(编辑框1), TwoDigits(start.wHour));
    Program::SetText(s.Ctl(编辑框2), TwoDigits(start.wMinute));
    Program::SetText(s.Ctl(编辑框3), "45");
    ASSERT_LT(GetTickCount() - started, 9000u) << "the boxes came after the set second";

    // By :59 on the program's clock, and a little.
    s.WaitRequests(1, 25'000 - (GetTickCount() - started));
    const std::vector<Request> requests = Requests(s.p);
    ASSERT_FALSE(requests.empty()) << "no request in the set minute";
    for (const Request& r : requests) {
        EXPECT_EQ(r.clockHour, start.wHour);
        EXPECT_EQ(r.clockMinute, start.wMinute);
        EXPECT_GE(r.clockSecond, 45);
    }
    const Request& first = requests.front();
    std::printf("first request at %02d:%02d:%02d.%03d on the program's clock, set :45\n",
                first.clockHour, first.clockMinute, first.clockSecond, first.clockMs);
    EXPECT_LE(first.clockSecond, 45 + static_cast<int>(WaitScale()));
}

TEST(ScheduleE2E, TheCountdownIsTopmostCountsTheSavedSecondsAndActsAtZero) {
    Scheduled s("[提醒时间]\r\n秒=3\r\n[关机操作]\r\n关机方式=3\r\n");
    ASSERT_TRUE(s.main);
    HWND countdown = s.OpenCountdown();
    ASSERT_TRUE(countdown);
    const RECT r = Program::Rect(countdown);
    EXPECT_EQ(r.right - r.left, 195);
    EXPECT_EQ(r.bottom - r.top, 106);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 195) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 106) / 2);
    EXPECT_TRUE(GetWindowLongW(countdown, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Found as soon as it exists; shown a moment later (longer for an emulated 32-bit program).
    EXPECT_TRUE(WaitUntil([&] { return Program::Visible(countdown); }));
    EXPECT_FALSE(Program::Visible(s.main));

    HWND label = Program::Ctl(countdown, reminderwnd::标签1);
    for (const char* shown : {"离关机还有2秒", "离关机还有1秒"}) {
        EXPECT_TRUE(WaitUntil([&] { return Program::Text(label) == shown; }, 3000)) << shown;
        EXPECT_TRUE(Requests(s.p).empty()) << shown;
    }
    EXPECT_TRUE(WaitUntil([&] { return Program::Text(label) == "离关机还有0秒"; }, 3000));
    ASSERT_TRUE(s.WaitRequests(1, 3000));
    EXPECT_EQ(Requests(s.p)[0].call, "call=ExitWindowsEx flags=4");  // EWX_LOGOFF | EWX_FORCE
    EXPECT_TRUE(IsWindow(countdown));
    EXPECT_EQ(Program::Text(s.Ctl(应用)), "关闭自动关机");
}

TEST(ScheduleE2E, GivingUpClosesTheCountdownAndSwitchesOffWithoutARequest) {
    // Long enough for the click to come first, however slow the program runs.
    const int count = 4 * static_cast<int>(WaitScale());
    Scheduled s(("[提醒时间]\r\n秒=" + std::to_string(count) + "\r\n").c_str());
    ASSERT_TRUE(s.main);
    HWND countdown = s.OpenCountdown();
    ASSERT_TRUE(countdown);
    Program::Click(Program::Ctl(countdown, reminderwnd::按钮2));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(countdown); }, 3000));
    EXPECT_EQ(Program::Text(s.Ctl(应用)), "开启自动关机");
    // Past the moment the count would have ended (the wait stretches by the scale itself).
    EXPECT_FALSE(s.WaitRequests(1, (count + 1) * 1000 / WaitScale()));
    EXPECT_TRUE(s.p.Running());
}

TEST(ScheduleE2E, ActNowRequestsTheSavedActionAndClosesTheCountdown) {
    Scheduled s(nullptr);  // never saved: the power-off that was scheduled
    ASSERT_TRUE(s.main);
    HWND countdown = s.OpenCountdown();
    ASSERT_TRUE(countdown);
    Program::Click(Program::Ctl(countdown, reminderwnd::按钮1));
    ASSERT_TRUE(s.WaitRequests(1, 3000));
    EXPECT_EQ(Requests(s.p)[0].call, "call=ExitWindowsEx flags=12");  // EWX_POWEROFF | EWX_FORCE
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(countdown); }, 3000));
    EXPECT_EQ(Program::Text(s.Ctl(应用)), "关闭自动关机");
}

}  // namespace
}  // namespace sut::e2e
