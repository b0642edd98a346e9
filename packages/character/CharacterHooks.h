#pragma once
// The places where a game adds to the character without changing the package: components on the
// character's object that implement these interfaces are found and called at the moments below.
// A hook runs on the main thread inside the package's own step; it may read and change the
// character, but must not destroy its object (deactivating is fine).
namespace character {

class HealthController;
class ThirdPersonInput;
struct Damage;
struct InputFrame;

// Called from the health setter, every time the current health is set.
class HealthHook {
public:
    virtual ~HealthHook() = default;
    // After the health changed from `before` to `after` (already clamped), before any event.
    virtual void OnHealthSet(HealthController& health, float before, float after) {}
    // After a blow was taken (defence applied), once per blow.
    virtual void OnDamageTaken(HealthController& health, const Damage& damage) {}
    // Once, when the health first reaches 0, before the death event list runs.
    virtual void OnDeath(HealthController& health) {}
};

// Called from the input step, every frame.
class InputStepHook {
public:
    virtual ~InputStepHook() = default;
    // After the package read its own keys and axes into `frame`, before anything acts on it: a game
    // may add its own inputs (on-screen buttons, another input mode) or take some away.
    virtual void OnInputStep(ThirdPersonInput& input, InputFrame& frame) {}
    // An attack request the character took (stamina, state and cooldown allowed it).
    virtual void OnAttackAccepted(ThirdPersonInput& input, bool strong) {}
    // A frame in which sprinting was requested.
    virtual void OnSprintFrame(ThirdPersonInput& input) {}
};

}  // namespace character
