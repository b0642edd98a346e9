/*
 * Turns moments into stored text and back: Format packs UTC ticks through ToBinary, and Parse
 * checks the text and unpacks it through FromBinary to the same ticks. The zone offset is never
 * stored; LocalTicks applies it separately.
 */
#include "game/economy/localDateBinary.h"

#include <charconv>
#include <chrono>

namespace localDateBinary {

int64_t UtcTicks(engine::WallClock::TimePoint at) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    // Floor rounds towards the past, also for moments before 1970.
    return std::chrono::floor<Ticks>(at.time_since_epoch()).count() + kTicksTo1970;
}

int64_t ToBinary(int64_t utcTicks) {
    const uint64_t ticks = static_cast<uint64_t>(utcTicks) & kTicksMask;
    // Setting bit 63 makes the value negative: 5 ticks become -9223372036854775803.
    return static_cast<int64_t>(ticks | kLocalKind);
}

std::optional<int64_t> FromBinary(int64_t value, std::string* why) {
    const uint64_t bits = static_cast<uint64_t>(value);
    // Only bit 63 is tested, so kinds 2 and 3 both pass.
    if ((bits & kLocalKind) == 0) {
        if (why) *why = "not a local date-time (kind " + std::to_string(bits >> 62) + ")";
        return std::nullopt;
    }
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (ticks > kMaxTicks) {
        if (why) *why = "ticks " + std::to_string(ticks) + " past the last date";
        return std::nullopt;
    }
    return ticks;
}

std::string Format(int64_t utcTicks) { return std::to_string(ToBinary(utcTicks)); }

std::optional<int64_t> Parse(const std::string& text, std::string* why) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first unusable character, so the end check rejects "12a".
    if (text.empty() || ec != std::errc{} || ptr != end) {
        if (why) *why = "not a whole 64-bit number";
        return std::nullopt;
    }
    return FromBinary(value, why);
}

int64_t LocalTicks(int64_t utcTicks) {
    const std::chrono::sys_seconds at{std::chrono::seconds{utcTicks / kTicksPerSecond - kTicksTo1970 / kTicksPerSecond}};
    return utcTicks + engine::WallClock::UtcOffset(at).count() * kTicksPerSecond;
}

}  // namespace localDateBinary
