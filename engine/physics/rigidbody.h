#pragma once
// A 3D rigid body: the colliders on its object and on descendants without their own body move
// with it. Non-kinematic bodies fall under gravity (when `useGravity`), move by `velocity` and are
// pushed out of the colliders they hit (no spin: bodies keep the rotation code gives them).
// Kinematic bodies go only where code puts them, and still report triggers.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Rigidbody final : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;              // shares the push-out between two bodies that meet
    Vector3 velocity{0, 0, 0};      // world units per second; read and written by the step
    float drag = 0.0f;              // velocity lost per second, as a fraction

    void AddForce(const Vector3& force) { pendingForce_ += force; }  // for the next step
    void MovePosition(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld3D;
    Vector3 pendingForce_{0, 0, 0};
};

}  // namespace engine
