// "sysString": the 64-bit serialised local date-time, against values worked out by hand from the
// calendar (days since 0001-01-01 times 864,000,000,000 ticks, bit 63 set, read as signed).
#include "game/economy/localDateBinary.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

class LocalDateBinaryTest : public ::testing::Test {
protected:
    void TearDown() override { engine::WallClock::SetZoneForTests(""); }
};

TEST_F(LocalDateBinaryTest, KnownMomentsWriteTheirSignedDecimalAndReadBack) {
    struct Case {
        sys_time<microseconds> utc;
        const char* text;
    };
    const Case cases[] = {
        // 2026-12-30 10:00 local at UTC-5 is 15:00 UTC.
        {sys_days{2026y / December / 30} + 15h, "-8584029640854775808"},
        {sys_days{1970y / January / 1}, "-8602016068854775808"},
        {sys_days{9999y / December / 31} + 23h + 59min + 59s, "-6067993060864775808"},
    };
    for (const Case& c : cases) {
        const int64_t ticks = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(c.utc.time_since_epoch()).count() +
                              localDateBinary::kTicksTo1970;
        EXPECT_EQ(localDateBinary::Format(ticks), c.text);
        EXPECT_EQ(localDateBinary::Parse(c.text), ticks) << c.text;
    }
    // The wall clock's moments come in at their 100 ns tick.
    const auto at = system_clock::time_point{sys_days{2026y / December / 30} + 15h + 123ns * 1000};
    EXPECT_EQ(localDateBinary::Format(localDateBinary::UtcTicks(at)), "-8584029640854774578");
}

TEST_F(LocalDateBinaryTest, LocalTicksUseTheCurrentZoneAtThatMoment) {
    const int64_t utc = *localDateBinary::Parse("-8584029640854775808");  // 2026-12-30 15:00 UTC
    engine::WallClock::SetZoneForTests("EST5");
    EXPECT_EQ(localDateBinary::LocalTicks(utc), utc - 5 * localDateBinary::kTicksPerHour);
    engine::WallClock::SetZoneForTests("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(localDateBinary::LocalTicks(utc), utc + localDateBinary::kTicksPerHour);
}

TEST_F(LocalDateBinaryTest, TextsThatAreNoLocalMomentAreRefusedWithAReason) {
    const char* bad[] = {
        "", "abc", "-", " -8584029640854775808", "-8584029640854775808 ", "-8584029640854775808x",
        "1e18", "99999999999999999999",       // past 64 bits
        "639342396000000000",                 // positive: kind 0, not local
        "4611686018427387904",                // kind 1 (UTC)
        "-6067993060854775808",               // one tick past 9999-12-31
    };
    for (const char* text : bad) {
        std::string why;
        EXPECT_EQ(localDateBinary::Parse(text, &why), std::nullopt) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}  // namespace
