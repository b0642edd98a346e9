#pragma once
// A 3D rigid body on Bullet's dynamics world: the solid colliders on its object and on descendants
// without their own body make up its shape, and its trigger colliders move with it.
//
// Non-kinematic bodies fall under gravity (when `useGravity`), collide, slide with friction,
// bounce by their colliders' bounciness and spin, unless `freezeRotation`. Fast ones do not pass
// through thin walls: a body moving more than about half its own size in a step is swept
// (continuous collision). Each step writes the body's placement back to its object and its
// velocities to `velocity` and `angularVelocity`; code may set either between steps, and a
// placement set by code is a teleport (velocities kept). The body turns about its object's origin.
//
// Kinematic bodies go only where code puts them and push the bodies in their way; they report
// triggers, and collisions with non-kinematic bodies.
//
// Bad values (a mass or drag that is NaN, infinite or not positive, a velocity that is not finite)
// are refused with one warning naming the object, and the last good value (or the default) stays.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,           // newtons (newton metres), spread over the next step
    Acceleration,    // as Force, without the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // as Impulse, without the mass
};

class Rigidbody final : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;       // keeps the rotation code gives it: no spin from contacts
    float mass = 1.0f;                 // kilograms
    Vector3 velocity{0, 0, 0};         // world units per second; read and written by the step
    Vector3 angularVelocity{0, 0, 0};  // radians per second about world axes
    float drag = 0.0f;                 // fraction of the velocity lost per second, 0 to 1
    float angularDrag = 0.05f;         // the same for the spin

    Rigidbody() { physicsRole_ = PhysicsRole::Rigidbody3D; }
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld3D;
    // What AddForce and AddTorque gathered for the next step, by ForceMode.
    Vector3 pendingLinear_[4] = {};
    Vector3 pendingAngular_[4] = {};
    int body_ = -1;  // index in the physics world while registered
};

}  // namespace engine
