#pragma once
// The player on foot in the arena: walks in the x-y plane by the "Horizontal" and "Vertical"
// axes (a stick, or the window's keys) or the arrow and WASD keys, at Speed, kept inside Area.
// Its body tagged "Player" is what the round-end trigger reacts to.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace RoundManager {

class ArenaPlayer : public engine::Component {
public:
    float Speed = 4;                       // world units per second
    engine::Vector4 Area{-1e6f, -1e6f, 1e6f, 1e6f};  // xMin, yMin, xMax, yMax

    void Update() override;
};

}  // namespace RoundManager
