#pragma once
// Feeds the animator's "speed" with how fast the object moved over the last physics step.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace DeriveriDid {

class WalkingAnimationController : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Animator> _animator;
    int speedHash = 0;
    engine::Vector2 lastPosition{0, 0};
};

}  // namespace DeriveriDid
