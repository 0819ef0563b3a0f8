// The local wall clock.
#pragma once

#include <cstdint>

namespace sut {

struct LocalTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 7;  // 1 = Sunday, 2 = Monday, ..., 7 = Saturday
    // The same moment as milliseconds of UTC since 1970-01-01: it runs evenly through
    // daylight-saving changes, as the window timers do, where the local reading jumps.
    std::int64_t utcMs = 0;
};

// The last hour, minute and second of a day as the clock shows them, each counted from 0: also
// the time boxes' spin ranges and the times a save accepts.
inline constexpr int kLastHour = 23;
inline constexpr int kLastMinute = 59;
inline constexpr int kLastSecond = 59;

constexpr bool IsTimeOfDay(int hour, int minute, int second) {
    return hour >= 0 && hour <= kLastHour && minute >= 0 && minute <= kLastMinute && second >= 0 &&
           second <= kLastSecond;
}

class Clock {
public:
    virtual ~Clock() = default;
    // The wall clock now, as the system shows it.
    virtual LocalTime Now() = 0;
    // What the wall clock shows at a moment (milliseconds of UTC since 1970-01-01), by the
    // system's time-zone rules for that moment.
    virtual LocalTime At(std::int64_t utcMs) = 0;
};

// A local reading (date and time; weekday and utcMs unused) as milliseconds since 1970-01-01
// 00:00:00 on the same clock: readings compare and subtract by it, though across a
// daylight-saving change the difference is not the time that passes.
std::int64_t ReadingMs(const LocalTime& t);
// And back: the date, time and weekday of such a number; utcMs is left 0.
LocalTime FromReadingMs(std::int64_t ms);

}  // namespace sut
