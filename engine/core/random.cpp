/*
 * Draws numbers from the seeded generator and forwards the static calls to the current World's
 * source. Callers share one sequence, so an extra draw in one place shifts the later numbers
 * everywhere.
 */
#include "engine/core/random.h"

#include "engine/core/world.h"

namespace engine {

float RandomSource::Value() {
    // A 32-bit draw over its full range: 0 and 1 are both reachable.
    return static_cast<float>(static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max()));
}

int RandomSource::Range(int min, int max) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine_);
}

float RandomSource::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

void Random::InitState(uint32_t seed) { World::Current().random().Seed(seed); }
float Random::value() { return World::Current().random().Value(); }
int Random::Range(int min, int max) { return World::Current().random().Range(min, max); }
float Random::Range(float min, float max) { return World::Current().random().Range(min, max); }

}  // namespace engine
