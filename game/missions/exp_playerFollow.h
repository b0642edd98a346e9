#pragma once
// Stays on the current player: each frame it moves to the player's position.
#include "engine/core/component.h"

class exp_playerFollow : public engine::Component {
public:
    void Update() override;
};
