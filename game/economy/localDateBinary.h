#pragma once
// The stored form of a local date-time ("sysString"): the 64-bit serialised date-time value of a
// local moment. Bits 0..61 hold the moment in UTC as 100 ns ticks since 0001-01-01 00:00:00,
// bits 62..63 the kind, 2 for local (bit 63 set); written as signed decimal, so the text is
// negative. Files written by earlier versions of the game hold this form, so it is kept exactly.
// Moments are carried as tick counts: the calendar runs to year 9999, past the nanosecond clock.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/wall_clock.h"

namespace localDateBinary {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;
inline constexpr int64_t kTicksTo1970 = 621'355'968'000'000'000;  // 0001-01-01 to 1970-01-01
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;   // 9999-12-31 23:59:59.9999999
inline constexpr uint64_t kLocalKind = uint64_t{1} << 63;
inline constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

// UTC ticks since year 1 of a moment of the wall clock.
int64_t UtcTicks(engine::WallClock::TimePoint at);
// The serialised value of the moment `utcTicks` as a local date-time.
int64_t ToBinary(int64_t utcTicks);
// The UTC ticks of a serialised local value; std::nullopt, with `why` filled, for a value that is
// not of the local kind or whose ticks are past the date range.
std::optional<int64_t> FromBinary(int64_t value, std::string* why = nullptr);

// The stored text: ToBinary as signed decimal.
std::string Format(int64_t utcTicks);
// Reads the stored text; std::nullopt, with `why`, for anything but a whole signed decimal
// number that FromBinary accepts.
std::optional<int64_t> Parse(const std::string& text, std::string* why = nullptr);

// The moment as local ticks: UTC ticks moved by the device's current zone offset at that moment.
int64_t LocalTicks(int64_t utcTicks);

}  // namespace localDateBinary
