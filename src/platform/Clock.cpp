/*
 * Turns a local date and time into a single count of milliseconds and back, through a count of
 * days for each civil date, so that readings can be compared and subtracted as plain numbers; the
 * way back also yields the weekday.
 */
#include "platform/Clock.h"

namespace sut {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

}  // namespace

std::int64_t ReadingMs(const LocalTime& t) {
    return ((DaysFromCivil(t.year, t.month, t.day) * 24 + t.hour) * 60 + t.minute) * 60'000 +
           t.second * 1000 + t.millisecond;
}

LocalTime FromReadingMs(std::int64_t ms) {
    std::int64_t days = ms / kDayMs;
    std::int64_t rest = ms % kDayMs;
    // Division truncates toward zero, so a negative remainder is moved down a day: ms = -1 gives
    // day -1 and rest 86,399,999, that is 23:59:59.999.
    if (rest < 0) {
        rest += kDayMs;
        --days;
    }
    LocalTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3'600'000);
    t.minute = static_cast<int>(rest / 60'000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    // Day 0 gives (4 % 7 + 7) % 7 + 1 = 5, Thursday; the added 7 keeps days before 1970 from going
    // negative.
    t.weekday = static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;  // 1970-01-01 was a Thursday
    return t;
}

}  // namespace sut
