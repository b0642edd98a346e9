#pragma once
// Keeps looking at the player's head (a character that watches the player).
#include "engine/core/component.h"
#include "engine/core/ref.h"

class transform_l : public engine::Component {
public:
    engine::Ref<engine::Transform> target_;  // the player
    engine::Ref<engine::Transform> head;     // the player's head bone

    // Takes the gameplay controller's current player and its head bone.
    void Start() override;
    void Update() override;
};
