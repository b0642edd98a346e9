#pragma once
// One blow, as it travels from a weapon to the health it lands on.
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace character {

struct Damage {
    float value = 0;                        // health taken before defence
    engine::Ref<engine::GameObject> sender; // who dealt it (may be empty)
    engine::Vector3 hitPosition{0, 0, 0};   // where it landed, in world space
    std::string attackName;                 // "WeakAttack", "StrongAttack", "Shot", ...
    bool ignoreDefence = false;             // a blow that blocking does not reduce (shots)
    bool blocked = false;                   // set by the defender when its block took part of it
};

}  // namespace character
