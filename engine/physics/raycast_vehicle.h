#pragma once
// Wheels under a Rigidbody, on Bullet's raycast vehicle: each wheel is a ray cast down from its
// suspension's top each physics step; where it meets the ground a spring and damper hold the
// chassis up and the tyre pushes it along (engine force), holds it back (brake) and sideways
// (friction, up to `frictionSlip` times the load, beyond which it slides).
//
// The vehicle is one of Bullet's actions in the World's dynamics world, run inside each physics
// step after the solver, so its impulses and the body's own contacts add up. Its rays see solid
// colliders only (no triggers), and nothing under the chassis's object (its wheels, a driver).
// While the chassis is kinematic, or its Rigidbody is disabled or gone, the wheels do nothing.
//
// Numbers are checked where they are set: a value that is NaN or infinite is refused (false) and
// the last good one stays, so bad scene data can never reach Bullet.
#include <memory>

#include "engine/core/math.h"

namespace engine {

class Rigidbody;

struct WheelSettings {
    Vector3 connection{0, 0, 0};        // top of the suspension, in the chassis object's axes
    float radius = 0.35f;               // metres
    float suspensionRestLength = 0.3f;  // metres from the top to the wheel's centre, unloaded
    float maxSuspensionTravel = 0.3f;   // metres it may compress
    float suspensionStiffness = 35;     // spring force per metre, per kilogram of chassis
    float dampingCompression = 4.5f;    // damper force per metre per second, per kilogram
    float dampingRelaxation = 5.5f;
    float frictionSlip = 2.0f;          // grip: the most the tyre holds, as a multiple of its load
    float maxSuspensionForce = 1e5f;    // newtons
    float rollInfluence = 0.1f;         // 0: side forces at the ground, 1: at the centre of mass
    bool front = false;
};

// One wheel after the last step.
struct WheelState {
    bool grounded = false;
    float suspensionLength = 0;  // metres, top to centre
    float spin = 0;              // radians rolled, accumulated
    float steering = 0;          // radians, positive turns to the right
    float skid = 1;              // 1 while the tyre grips, toward 0 as it slides
    Vector3 center{0, 0, 0};     // world position of the wheel's centre
    Vector3 contactPoint{0, 0, 0};
};

class RaycastVehicle {
public:
    RaycastVehicle();
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    // Adds a wheel (before or after attaching); its index, or -1 for settings that are not finite
    // or not positive where they must be.
    int AddWheel(const WheelSettings& settings);
    int wheelCount() const;

    // Puts the wheels under `chassis` in the current World's physics, or keeps them there; call it
    // each step: it follows the body when it was re-registered. False while the body is not in a
    // physics world (disabled, or no World).
    bool Attach(Rigidbody& chassis);
    void Detach();
    bool attached() const;

    // Controls, held until changed. Forces in newtons; steering in radians (positive: right).
    bool SetSteering(int wheel, float radians);
    bool SetEngineForce(int wheel, float newtons);
    bool SetBrake(int wheel, float newtons);
    bool SetFrictionSlip(int wheel, float slip);
    // A locked wheel does not turn (a handbrake): its spin holds still while it slides.
    void SetLocked(int wheel, bool locked);

    WheelState wheel(int index) const;
    // Metres per second along the chassis's forward (+z) axis, as of the last step.
    float forwardSpeed() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
