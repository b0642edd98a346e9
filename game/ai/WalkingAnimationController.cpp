/*
 * Turns the x and y distance covered between FixedUpdate calls into a speed for the animator;
 * Start records the first position so the first step is not measured from the origin.
 */
#include "game/ai/WalkingAnimationController.h"

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"

namespace DeriveriDid {

void WalkingAnimationController::Awake() {
    _animator = GetComponent<engine::Animator>();
    speedHash = engine::Animator::StringToHash("speed");
}

void WalkingAnimationController::Start() {
    const engine::Vector3 p = transform().position();
    lastPosition = {p.x, p.y};
}

void WalkingAnimationController::FixedUpdate() {
    const engine::Vector3 p = transform().position();
    const engine::Vector2 now{p.x, p.y};
    // Moving 0.1 units in a step of 0.02 s gives a speed of 5.
    if (engine::Animator* animator = _animator.get())
        animator->SetFloat(speedHash, glm::length(now - lastPosition) / engine::Time::deltaTime());
    lastPosition = now;
}

}  // namespace DeriveriDid

HALLPASS_COMPONENT(DeriveriDid::WalkingAnimationController, "WalkingAnimationController") {}
