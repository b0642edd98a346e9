#pragma once
// A number a designer sets in scene data that only makes sense within limits (a speed, a health, a
// torque, a radius). Reading one outside its limits, NaN or infinite, is a load error naming the
// field, so a scene cannot hand a package an infinite speed or a torque of 1e30. Code reads and
// writes it as a float.
#include <string>

#include "engine/core/field_codec.h"

namespace engine {

template <float Lo, float Hi>
struct Bounded {
    float value = Lo;
    constexpr Bounded() = default;
    constexpr Bounded(float v) : value(v) {}
    constexpr operator float() const { return value; }
    static constexpr float kLow = Lo;
    static constexpr float kHigh = Hi;
};

// A limit or a value as a designer wrote it: "0.25", "1e+06".
std::string FormatNumber(float v);

template <float Lo, float Hi>
struct FieldCodec<Bounded<Lo, Hi>> {
    static void Read(const Json& j, Bounded<Lo, Hi>& out, LoadContext& ctx) {
        float v = 0;
        ReadField(j, v, ctx);
        if (!(v >= Lo && v <= Hi))
            ctx.Fail("must be between " + FormatNumber(Lo) + " and " + FormatNumber(Hi) + ", got " + j.dump());
        out.value = v;
    }
    static void Hash(FieldHasher& h, const Bounded<Lo, Hi>& v) { h.Bytes(&v.value, sizeof v.value); }
};

}  // namespace engine
