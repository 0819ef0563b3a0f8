// A clock that moves only when a test moves it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Clock.h"

namespace sut::test {

class FakeClock final : public Clock {
public:
    // The moment, as milliseconds of UTC since 1970-01-01. A test may set it anywhere: the wall
    // clock moved, as by the user.
    std::int64_t nowMs = 0;
    // The time that window timers count, which no change of the wall clock moves: only
    // FakeUi::Advance moves it, together with the wall clock.
    std::int64_t elapsedMs = 0;

    // The time zone: local time is UTC plus offsetMs, and from the moment of each change on
    // (in order) plus that change's offset. As it stands, local time is UTC.
    struct OffsetChange {
        std::int64_t fromMs;  // UTC
        std::int64_t offsetMs;
    };
    std::int64_t offsetMs = 0;
    std::vector<OffsetChange> changes;

    // The wall clock set to show this local time; where the zone shows it twice, the first time.
    // A local time that the zone skips is a mistake of the test: it throws.
    void Set(int year, int month, int day, int hour, int minute, int second, int ms = 0);
    LocalTime Now() override { return At(nowMs); }
    LocalTime At(std::int64_t utcMs) override;

private:
    std::int64_t OffsetAt(std::int64_t utcMs) const;
};

}  // namespace sut::test
