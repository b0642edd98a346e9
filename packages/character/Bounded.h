#pragma once
// The character's settings in scene data keep to their limits (engine::Bounded): a scene cannot hand
// the character an infinite speed or a health of 1e30. Values set by code are checked where they are
// used (see Sanitised).
#include <cmath>

#include "engine/core/bounded.h"

namespace character {

template <float Lo, float Hi>
using Bounded = engine::Bounded<Lo, Hi>;
using engine::FormatNumber;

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

}  // namespace character
