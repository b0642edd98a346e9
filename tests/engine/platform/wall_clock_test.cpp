// The wall clock: a fixed moment for tests, and zone offsets from the C library's zone rules.
#include "engine/platform/wall_clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

class WallClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::WallClock::SetNowForTests(std::nullopt);
        engine::WallClock::SetZoneForTests("");
    }
};

TEST_F(WallClockTest, AFixedMomentHoldsUntilTheRealClockIsBack) {
    const auto fixed = sys_days{2026y / December / 30} + 10h;
    engine::WallClock::SetNowForTests(fixed);
    EXPECT_EQ(engine::WallClock::Now(), fixed);
    engine::WallClock::SetNowForTests(std::nullopt);
    EXPECT_LT(abs(duration_cast<seconds>(engine::WallClock::Now() - system_clock::now())), 5s);
}

TEST_F(WallClockTest, OffsetsFollowTheZoneAndItsDaylightSaving) {
    struct Case {
        const char* zone;
        sys_seconds at;
        seconds offset;
    };
    const Case cases[] = {
        {"UTC0", sys_days{2026y / December / 30}, 0s},
        {"EST5", sys_days{2026y / December / 30}, -5h},
        {"EST5", sys_days{2026y / July / 1}, -5h},
        {"<+0530>-5:30", sys_days{2026y / July / 1}, 5h + 30min},
        // Daylight saving from the POSIX rule: summer time in July, standard time in December.
        {"CET-1CEST,M3.5.0,M10.5.0/3", sys_days{2026y / July / 1}, 2h},
        {"CET-1CEST,M3.5.0,M10.5.0/3", sys_days{2026y / December / 30}, 1h},
        // Far dates, past the nanosecond clock, still have an offset.
        {"EST5", sys_days{9999y / December / 31}, -5h},
    };
    for (const Case& c : cases) {
        engine::WallClock::SetZoneForTests(c.zone);
        EXPECT_EQ(engine::WallClock::UtcOffset(c.at), c.offset) << c.zone;
    }
}

}  // namespace
