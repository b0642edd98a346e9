#pragma once
// Puts the player's right hand on `rightHandObj` through the animator's IK pass while `actNow`.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

class player_triggers1 : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // the same object's, when first updated
    engine::Ref<engine::Transform> rightHandObj;
    bool actNow = false;

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;
};
