#pragma once
// A car setting a designer writes in scene data that only makes sense within limits (a torque, a
// speed, a grip). Reading one outside them, NaN or infinite, is a load error naming the field, so
// a scene cannot hand Bullet a torque of 1e30. Code reads and writes it as a float.
#include <cmath>
#include <string>

#include "engine/core/field_codec.h"

namespace vehicle {

template <float Lo, float Hi>
struct Limited {
    float value = Lo;
    constexpr Limited() = default;
    constexpr Limited(float v) : value(v) {}
    constexpr operator float() const { return value; }
    static constexpr float kLow = Lo;
    static constexpr float kHigh = Hi;
};

using Newtons = Limited<0.0f, 1e6f>;
using NewtonMetres = Limited<0.0f, 1e5f>;
using KmPerHour = Limited<0.0f, 600.0f>;
using Metres = Limited<0.0f, 100.0f>;
using Angle = Limited<0.0f, 80.0f>;
using Rpm = Limited<0.0f, 30000.0f>;
using Ratio = Limited<0.0f, 100.0f>;

std::string FormatLimit(float v);

}  // namespace vehicle

template <float Lo, float Hi>
struct engine::FieldCodec<vehicle::Limited<Lo, Hi>> {
    static void Read(const Json& j, vehicle::Limited<Lo, Hi>& out, LoadContext& ctx) {
        float v = 0;
        ReadField(j, v, ctx);
        if (!(v >= Lo && v <= Hi))
            ctx.Fail("must be between " + vehicle::FormatLimit(Lo) + " and " + vehicle::FormatLimit(Hi) + ", got " + j.dump());
        out.value = v;
    }
    static void Hash(FieldHasher& h, const vehicle::Limited<Lo, Hi>& v) { h.Bytes(&v.value, sizeof v.value); }
};
