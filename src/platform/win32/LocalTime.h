// The system's times as the program's LocalTime.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/Clock.h"

namespace sut::win32 {

// A SYSTEMTIME of the local clock (GetLocalTime's answer); utcMs is left 0.
inline LocalTime ToLocalTime(const SYSTEMTIME& st) {
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds,
            st.wDayOfWeek + 1};
}

// What the wall clock of this time zone shows at a moment (milliseconds of UTC since 1970-01-01),
// by the zone's rule for the year of that moment. False when Windows cannot say.
bool LocalTimeIn(const DYNAMIC_TIME_ZONE_INFORMATION& zone, std::int64_t utcMs, LocalTime& local);

}  // namespace sut::win32
