/*
 * Picks from a weighted list by walking a scaled random draw down through the weights, with the
 * total supplied by the caller.
 */
#include "game/rounds/RoundObjectSpawner.h"

#include "engine/core/random.h"

namespace RoundManager {

const RoundObjectSpawner* PickWeighted(const std::vector<RoundObjectSpawner>& entries, float totalWeight) {
    if (entries.empty()) return nullptr;
    if (entries.size() == 1) return &entries.front();
    // With weights 1 and 3 and a draw of 0.5, r starts at 2, drops to 1, then to -2, so the second
    // entry is picked.
    float r = engine::Random::value() * totalWeight;
    for (const RoundObjectSpawner& entry : entries) {
        r -= entry.Weight;
        if (r <= 0) return &entry;
    }
    return nullptr;
}

float TotalWeight(const std::vector<RoundObjectSpawner>& entries) {
    float total = 0;
    for (const RoundObjectSpawner& entry : entries) total += entry.Weight;
    return total;
}

}  // namespace RoundManager
