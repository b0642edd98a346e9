#include "game/rounds/LerpOverTime.h"

#include "engine/core/math.h"
#include "engine/core/time.h"

namespace RoundManager {

void LerpOverTime::Start() {
    startTime = engine::Time::time();
    started = true;
}

float LerpOverTime::Value() const {
    if (!started) return f;
    // A duration of 0 (a round with no planned time) is already over.
    const float x = d > 0 ? engine::Clamp01(ElapsedTime() / d) : 1.0f;
    const float s = 3 * x * x - 2 * x * x * x;
    return t * s + f * (1 - s);
}

float LerpOverTime::ElapsedTime() const { return started ? engine::Time::time() - startTime : 0.0f; }

}  // namespace RoundManager
