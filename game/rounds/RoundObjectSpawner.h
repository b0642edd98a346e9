#pragma once
// One weighted template of a round's lists (checkpoint enemies, preparation objects), and the
// weighted pick over such a list.
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"

struct RoundObjectSpawner {
    engine::ObjectRef Prefab;
    float Weight = 0;  // relative to the other entries of its list

    static void Describe(engine::RecordFields<RoundObjectSpawner>& f) {
        f("Prefab", &RoundObjectSpawner::Prefab)("Weight", &RoundObjectSpawner::Weight);
    }
};

namespace RoundManager {

// The entry chosen by a draw of the current World's random source scaled by `totalWeight`; a list
// of one is picked without drawing. nullptr for an empty list, and when no entry takes the draw
// to 0 or below (rounding at the end of the list): the caller then requests nothing. Weights all
// 0 or negative are the designer's mistake; the round manager reports them when it wakes.
const RoundObjectSpawner* PickWeighted(const std::vector<RoundObjectSpawner>& entries, float totalWeight);

// The sum of the entries' weights.
float TotalWeight(const std::vector<RoundObjectSpawner>& entries);

}  // namespace RoundManager
