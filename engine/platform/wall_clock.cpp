#include "engine/platform/wall_clock.h"

#include <cstdlib>
#include <ctime>

namespace engine::WallClock {
namespace {

std::optional<TimePoint>& FixedNow() {
    static std::optional<TimePoint> now;
    return now;
}

// The TZ the process started with, taken before a test first replaces it.
struct StartZone {
    bool had = false;
    std::string value;
};
StartZone& Start() {
    static StartZone zone = [] {
        StartZone z;
        if (const char* tz = std::getenv("TZ")) {
            z.had = true;
            z.value = tz;
        }
        return z;
    }();
    return zone;
}

}  // namespace

TimePoint Now() { return FixedNow() ? *FixedNow() : std::chrono::system_clock::now(); }

std::chrono::seconds UtcOffset(std::chrono::sys_seconds at) {
    // The C library applies TZ and the zone database; tm_gmtoff carries daylight saving.
    const std::time_t t = static_cast<std::time_t>(at.time_since_epoch().count());
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return std::chrono::seconds{0};
    return std::chrono::seconds{tm.tm_gmtoff};
}

void SetNowForTests(std::optional<TimePoint> now) { FixedNow() = now; }

void SetZoneForTests(const std::string& tz) {
    const StartZone& start = Start();
    if (!tz.empty())
        ::setenv("TZ", tz.c_str(), 1);
    else if (start.had)
        ::setenv("TZ", start.value.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace engine::WallClock
