// A daylight-saving change under the sleeping program, end to end: the recording copy's clock is
// put just before a change of the zone's offset, and nothing announces the change. Runs in a zone
// with summer time: ctest starts the driver, and through it the program, with TZ set to one (each
// Wine process takes its zone from its own TZ; the machine's is UTC).
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "ScheduleDriver.h"

namespace sut::e2e {
namespace {

using namespace mainwnd;

long long UtcNowMs() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return static_cast<long long>((ULONGLONG{ft.dwHighDateTime} << 32 | ft.dwLowDateTime) / 10'000);
}

SYSTEMTIME LocalAt(long long utcMs) {
    const ULONGLONG units = static_cast<ULONGLONG>(utcMs) * 10'000;
    const FILETIME ft{static_cast<DWORD>(units), static_cast<DWORD>(units >> 32)};
    SYSTEMTIME utc, local;
    FileTimeToSystemTime(&ft, &utc);
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    return local;
}

// The local clock's offset from UTC at a moment, in whole seconds.
long long OffsetAt(long long utcMs) { return (Ms(LocalAt(utcMs)) - utcMs) / 1000; }

// The moments (UTC, whole seconds) of the zone's last change of offset before now and its first
// after now, within a year either way: one forward, one back, and one of them in this year. An
// hour-by-hour search, then the second of each.
std::vector<long long> ChangesAroundNow() {
    std::vector<long long> changes;
    constexpr long long kHour = 3'600'000;
    const long long now = UtcNowMs() / 1000 * 1000;
    for (long long t = now - 366 * 24 * kHour; t < now + 366 * 24 * kHour; t += kHour) {
        if (OffsetAt(t) == OffsetAt(t + kHour)) continue;
        long long before = t, after = t + kHour;  // the offset changes in (before, after]
        while (after - before > 1000) {
            const long long mid = before + (after - before) / 2000 * 1000;
            (OffsetAt(mid) == OffsetAt(before) ? before : after) = mid;
        }
        if (after <= now) changes.assign(1, after);
        else if (changes.size() < 2) changes.push_back(after);
    }
    return changes;
}

// The set second is the first one after the change as the clock shows it: 03:00:00 when central
// European clocks go forward, 02:00:00 (its second showing) when they go back. The program's clock
// starts ten seconds before the change, moved back or forward to it; a sleep reckoned from the
// clock's readings would run to its 30 s end and the request come 20 s late.
TEST(DaylightSavingE2E, AsleepAcrossAnUnannouncedChangeItActsAtTheSetSecond) {
    const std::vector<long long> changes = ChangesAroundNow();
    ASSERT_EQ(changes.size(), 2u) << "the zone has no summer time: run with TZ set to one that has";
    for (int i = 0; i < 2; ++i) {
        const SYSTEMTIME before = LocalAt(changes[i] - 1000), set = LocalAt(changes[i]);
        SCOPED_TRACE(testing::Message() << (Ms(set) > Ms(before) ? "forward" : "back") << " to "
                                        << TwoDigits(set.wHour) << ":" << TwoDigits(set.wMinute));
        Scheduled s(nullptr, RecordingProgram(), {{"clock-offset.txt", "0"}});
        ASSERT_TRUE(s.main);
        ASSERT_TRUE(WaitUntil([&] { return Program::Visible(s.main); }));
        Program::SetText(s.Ctl(编辑框1), TwoDigits(set.wHour));
        Program::SetText(s.Ctl(编辑框2), TwoDigits(set.wMinute));
        Program::SetText(s.Ctl(编辑框3), TwoDigits(set.wSecond));
        for (ControlId box : kWeekdayBoxes) Program::SetChecked(s.Ctl(box), true);
        Program::SetChecked(s.Ctl(选择框8), false);
        ASSERT_TRUE(s.MoveClock(changes[i] - 10'000 - UtcNowMs()));
        Program::Click(s.Ctl(应用));
        ASSERT_TRUE(WaitUntil([&] { return !Program::Visible(s.main); }));

        ASSERT_TRUE(s.WaitRequests(1, 40'000));  // past a late request, to show how late
        const Request first = Requests(s.p)[0];
        std::printf("request at %02d:%02d:%02d.%03d on the program's clock, set %02d:%02d:%02d\n",
                    first.clockHour, first.clockMinute, first.clockSecond, first.clockMs,
                    set.wHour, set.wMinute, set.wSecond);
        EXPECT_EQ(first.clockHour, set.wHour);
        EXPECT_EQ(first.clockMinute, set.wMinute);
        EXPECT_GE(first.clockSecond, set.wSecond);
        EXPECT_LT(first.clockSecond, set.wSecond + static_cast<int>(WaitScale()));  // emulated: later
    }
}

}  // namespace
}  // namespace sut::e2e
