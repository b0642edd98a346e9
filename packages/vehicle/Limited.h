#pragma once
// A car's settings in scene data keep to their limits (engine::Bounded), so a scene cannot hand
// Bullet a torque of 1e30.
#include "engine/core/bounded.h"

namespace vehicle {

template <float Lo, float Hi>
using Limited = engine::Bounded<Lo, Hi>;

using Newtons = Limited<0.0f, 1e6f>;
using NewtonMetres = Limited<0.0f, 1e5f>;
using KmPerHour = Limited<0.0f, 600.0f>;
using Metres = Limited<0.0f, 100.0f>;
using Angle = Limited<0.0f, 80.0f>;
using Rpm = Limited<0.0f, 30000.0f>;
using Ratio = Limited<0.0f, 100.0f>;

}  // namespace vehicle
