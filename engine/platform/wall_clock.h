#pragma once
// The wall clock: the device's real date and time and its time zone, for features that count
// days and hours between launches. Real by default (system clock, the process's TZ and the
// system zone database); tests may fix the moment and the zone. Game time (engine/core/time.h)
// never reads this clock.
#include <chrono>
#include <optional>
#include <string>

namespace engine::WallClock {

using TimePoint = std::chrono::system_clock::time_point;

// The current moment (UTC based).
TimePoint Now();
// The local time zone's offset from UTC at `at` (daylight saving included). In whole seconds, so
// any date of the calendar fits, not only those of the nanosecond clock.
std::chrono::seconds UtcOffset(std::chrono::sys_seconds at);

// Tests: a fixed moment instead of the system clock; std::nullopt returns to the real clock.
void SetNowForTests(std::optional<TimePoint> now);
// Tests: the zone, as a TZ value ("Europe/Berlin", "EST5EDT", "UTC"); empty restores the zone
// the process started with.
void SetZoneForTests(const std::string& tz);

}  // namespace engine::WallClock
