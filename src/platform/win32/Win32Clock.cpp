#include <windows.h>

#include "platform/win32/LocalTime.h"
#include "platform/win32/Services.h"

namespace sut::win32 {
namespace {

constexpr std::int64_t kUnixEpochMs = 11'644'473'600'000;  // 1601-01-01 to 1970-01-01

std::int64_t UnixMs(const FILETIME& ft) {
    const ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
    return static_cast<std::int64_t>(t.QuadPart / 10'000) - kUnixEpochMs;
}

FILETIME FileTimeOf(std::int64_t unixMs) {
    ULARGE_INTEGER t;
    t.QuadPart = static_cast<ULONGLONG>(unixMs + kUnixEpochMs) * 10'000;
    return {t.LowPart, t.HighPart};
}

LocalTime Stamped(const SYSTEMTIME& st, std::int64_t utcMs) {
    LocalTime t = ToLocalTime(st);
    t.utcMs = utcMs;
    return t;
}

// What a wall clock keeping this rule shows at a moment. False when Windows cannot say.
bool LocalTimeBy(const TIME_ZONE_INFORMATION& rule, std::int64_t utcMs, LocalTime& local) {
    const FILETIME ft = FileTimeOf(utcMs);
    SYSTEMTIME utc, st;
    if (!FileTimeToSystemTime(&ft, &utc) || !SystemTimeToTzSpecificLocalTime(&rule, &utc, &st))
        return false;
    // The day of the week from the local date: the conversion is not documented to set it.
    FILETIME localFt;
    if (!SystemTimeToFileTime(&st, &localFt) || !FileTimeToSystemTime(&localFt, &st)) return false;
    local = Stamped(st, utcMs);
    return true;
}

class LocalClock final : public Clock {
public:
    // The offset in force now, as GetLocalTime applies it, and the moment from the same reading.
    LocalTime Now() override {
        FILETIME utc, local;
        GetSystemTimeAsFileTime(&utc);
        FileTimeToLocalFileTime(&utc, &local);
        SYSTEMTIME st;
        FileTimeToSystemTime(&local, &st);
        return Stamped(st, UnixMs(utc));
    }
    // Other moments by the zone's rule, which FileTimeToLocalFileTime ignores: it applies the
    // offset in force now to every date. The zone is read each time (cheaply): the user may change
    // it. The rule of another year, which may differ, costs registry reads; only a moment across
    // New Year's Day needs it.
    LocalTime At(std::int64_t utcMs) override {
        const FILETIME utc = FileTimeOf(utcMs);
        SYSTEMTIME st, today;
        FileTimeToSystemTime(&utc, &st);
        GetSystemTime(&today);
        DYNAMIC_TIME_ZONE_INFORMATION zone;
        LocalTime t;
        if (GetDynamicTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID) {
            TIME_ZONE_INFORMATION rule{zone.Bias, {}, zone.StandardDate, zone.StandardBias, {},
                                       zone.DaylightDate, zone.DaylightBias};
            TIME_ZONE_INFORMATION ofYear;
            if (st.wYear != today.wYear && GetTimeZoneInformationForYear(st.wYear, &zone, &ofYear))
                rule = ofYear;
            // Daylight saving switched off in the settings: standard time all year.
            if (zone.DynamicDaylightTimeDisabled) rule.DaylightDate.wMonth = rule.StandardDate.wMonth = 0;
            if (LocalTimeBy(rule, utcMs, t)) return t;
        }
        FILETIME local;
        FileTimeToLocalFileTime(&utc, &local);
        FileTimeToSystemTime(&local, &st);
        return Stamped(st, utcMs);
    }
};

}  // namespace

Clock& RealClock() {
    static LocalClock clock;
    return clock;
}

}  // namespace sut::win32
