#pragma once
// The character's body in the world: a capsule (the CapsuleCollider on its object) moved by shape
// sweeps, never pushed through anything. Each frame (Update, scaled time) it
//   1. rides the ground it stands on when that moved (moving platforms: position and yaw);
//   2. turns toward where it goes (or toward its lock-on target) and moves across the ground at the
//      speed of its gait: it slides along walls, climbs ledges up to `stepOffset` and walkable
//      slopes (up to `slopeLimit`), and treats steeper ones as walls;
//   3. falls under the physics gravity, jumps `jumpHeight` high, and keeps to the ground when
//      walking down slopes and steps (snapped down by up to `stepOffset`).
// It is driven by ThirdPersonInput for the player and by MeleeAI for enemies, through
// SetMoveInput / Jump. Stamina (sprinting, attacks) lives here too.
//
// A Rigidbody on the object is the one contacts go through: the controller keeps its velocity at
// zero and its gravity off, and places the object itself. While `isInCar` it does nothing (the
// vehicle carries it).
//
// Animator contract: float "InputMagnitude" (0 idle, 0.5 walk, 1 run, 1.5 sprint), bools
// "IsGrounded" and "IsSprinting", trigger "Jump".
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/character/AnimatorLink.h"
#include "packages/character/Bounded.h"

namespace engine {
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace character {

struct SweepHit;

enum class Gait { Idle, Walk, Run, Sprint };

class ThirdPersonController : public engine::Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    Speed walkSpeed = 1.8f;
    Speed runSpeed = 4.0f;
    Speed sprintSpeed = 6.0f;
    Bounded<0.0f, 10000.0f> rotationSpeed = 720;  // degrees per second
    Bounded<0.0f, 1000.0f> acceleration = 20;     // units per second, per second
    Distance jumpHeight = 1.2f;
    Distance stepOffset = 0.35f;
    Bounded<0.0f, 90.0f> slopeLimit = 45;        // degrees
    Bounded<0.001f, 1.0f> skinWidth = 0.02f;
    int collisionLayers = -1;                    // layer mask of what it stands on and bumps into
    Amount maxStamina = 100;
    Amount staminaRecovery = 25;                 // per second
    Seconds staminaRecoveryDelay = 1;
    Amount sprintStaminaCost = 10;               // per second
    bool isInCar = false;                        // the in-car flag: a vehicle carries the character
    engine::Ref<engine::Transform> lockOnTarget; // faced while set

    // --- driving ------------------------------------------------------------------------------
    // Where to go this frame, in world axes on the ground (y ignored); length 0..1 picks the gait:
    // up to 0.5 walks, above runs. `sprint` runs faster while stamina lasts.
    void SetMoveInput(const engine::Vector3& worldDirection, bool sprint = false);
    // Jumps when standing on the ground; false otherwise.
    bool Jump();
    // Turns to face `worldDirection` at once (y ignored).
    void FaceDirection(const engine::Vector3& worldDirection);

    // --- stamina ------------------------------------------------------------------------------
    float currentStamina() const { return stamina_; }
    // Takes `amount` if there is any stamina left (it may go to 0); false when exhausted.
    bool SpendStamina(float amount);
    void RestoreStamina(float amount);

    // --- state --------------------------------------------------------------------------------
    bool isGrounded() const { return grounded_; }
    bool isSprinting() const { return gait_ == Gait::Sprint; }
    Gait gait() const { return gait_; }
    // World velocity of the last frame's move.
    const engine::Vector3& velocity() const { return velocity_; }
    // The collider stood on (empty in the air).
    engine::Collider* ground() const;
    // Sweeps the last step issued (for measurements).
    int sweepsLastStep() const { return sweeps_; }

    // One step of `dt` seconds (Update does this with the frame time).
    void Step(float dt);

    void Awake() override;
    void Update() override;

private:
    struct Capsule {
        engine::Vector3 top, bottom;  // centres of the end spheres, world space
        float radius = 0;
    };
    Capsule CapsuleAt(const engine::Vector3& position) const;
    bool Sweep(const engine::Vector3& position, const engine::Vector3& direction, float distance,
               SweepHit& hit);
    engine::Vector3 MoveAcross(engine::Vector3 position, engine::Vector3 delta);
    bool TryStep(engine::Vector3& position, const engine::Vector3& delta);
    bool Walkable(const engine::Vector3& normal) const;
    void RideGround();
    void RememberGround(engine::Collider* ground);

    AnimatorLink anim_;
    engine::Ref<engine::CapsuleCollider> capsule_;
    engine::Vector3 input_{0, 0, 0};
    bool sprintInput_ = false;
    bool jumpInput_ = false;
    engine::Vector3 velocity_{0, 0, 0};
    float horizontalSpeed_ = 0;
    float verticalSpeed_ = 0;
    bool grounded_ = false;
    Gait gait_ = Gait::Idle;
    float stamina_ = 0;
    double staminaUsedAt_ = -1e9;
    int sweeps_ = 0;
    bool reportedNoCapsule_ = false;
    // Moving platforms: the ground's placement when last seen, and where we stood on it.
    engine::Ref<engine::Collider> ground_;
    engine::Vector3 groundLocalPoint_{0, 0, 0};
    float groundYaw_ = 0;
    engine::Vector3 placedAt_{0, 0, 0};  // where the last step left the character
};

}  // namespace character
