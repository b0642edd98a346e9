#pragma once
// A number a designer sets in scene data that only makes sense within limits (a speed, a health, a
// damage, a radius). Reading one outside its limits is a load error naming the field, so a scene
// cannot hand the character an infinite speed or a health of 1e30. Code reads and writes it as a
// float; values set by code are checked where they are used (see Sanitised).
#include <cmath>
#include <string>

#include "engine/core/field_codec.h"

namespace character {

template <float Lo, float Hi>
struct Bounded {
    float value = Lo;
    constexpr Bounded() = default;
    constexpr Bounded(float v) : value(v) {}
    constexpr operator float() const { return value; }
    static constexpr float kLow = Lo;
    static constexpr float kHigh = Hi;
};

// Most settings: distances, speeds, times, amounts.
using Amount = Bounded<0.0f, 100000.0f>;
using Distance = Bounded<0.0f, 1000.0f>;
using Speed = Bounded<0.0f, 100.0f>;
using Seconds = Bounded<0.0f, 3600.0f>;
using Percent = Bounded<0.0f, 100.0f>;
using Degrees = Bounded<0.0f, 360.0f>;

// `v` if it is a finite number within the limits, else `fallback` (code paths only).
template <float Lo, float Hi>
inline float Sanitised(float v, float fallback) {
    return std::isfinite(v) && v >= Lo && v <= Hi ? v : fallback;
}

std::string FormatNumber(float v);

}  // namespace character

template <float Lo, float Hi>
struct engine::FieldCodec<character::Bounded<Lo, Hi>> {
    static void Read(const Json& j, character::Bounded<Lo, Hi>& out, LoadContext& ctx) {
        float v = 0;
        ReadField(j, v, ctx);
        if (!(v >= Lo && v <= Hi))
            ctx.Fail("must be between " + character::FormatNumber(Lo) + " and " + character::FormatNumber(Hi) +
                     ", got " + j.dump());
        out.value = v;
    }
    static void Hash(FieldHasher& h, const character::Bounded<Lo, Hi>& v) { h.Bytes(&v.value, sizeof v.value); }
};
