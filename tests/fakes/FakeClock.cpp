#include "FakeClock.h"

#include <stdexcept>

namespace sut::test {

std::int64_t FakeClock::OffsetAt(std::int64_t utcMs) const {
    std::int64_t offset = offsetMs;
    for (const OffsetChange& c : changes)
        if (utcMs >= c.fromMs) offset = c.offsetMs;
    return offset;
}

void FakeClock::Set(int year, int month, int day, int hour, int minute, int second, int ms) {
    const std::int64_t reading = ReadingMs({year, month, day, hour, minute, second, ms});
    // Every offset the zone has is tried: the moments that show the reading are those whose own
    // offset it is.
    bool found = false;
    std::int64_t first = 0;
    auto consider = [&](std::int64_t offset) {
        const std::int64_t moment = reading - offset;
        if (OffsetAt(moment) != offset || (found && moment >= first)) return;
        first = moment;
        found = true;
    };
    consider(offsetMs);
    for (const OffsetChange& c : changes) consider(c.offsetMs);
    if (!found) throw std::logic_error("a local time that the fake clock's zone skips");
    nowMs = first;
}

LocalTime FakeClock::At(std::int64_t utcMs) {
    LocalTime t = FromReadingMs(utcMs + OffsetAt(utcMs));
    t.utcMs = utcMs;
    return t;
}

}  // namespace sut::test
