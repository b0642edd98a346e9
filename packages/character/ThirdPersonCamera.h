#pragma once
// The third-person camera: orbits its target by look input (yaw all round, pitch within limits),
// follows it with damping, and is pulled in by a sphere cast from the target's head to where it
// would stand, so a wall between them never hides the character and the camera never ends inside
// one. It moves in LateUpdate, after the character moved.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/character/Bounded.h"

namespace character {

class ThirdPersonCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    Distance height = 1.6f;            // the pivot above the target
    Distance distance = 3.5f;          // behind the pivot, when nothing is in the way
    Distance rightOffset = 0.0f;       // over the shoulder
    Bounded<-89.0f, 89.0f> pitch = 15;      // degrees, down positive
    Bounded<-89.0f, 89.0f> minPitch = -30;
    Bounded<-89.0f, 89.0f> maxPitch = 60;
    Bounded<0.0f, 10000.0f> sensitivity = 3;  // degrees per unit of look input
    Bounded<0.0f, 1000.0f> followDamping = 12;  // how fast the pivot catches up (1/s); 0: at once
    Bounded<0.01f, 2.0f> clipRadius = 0.2f;     // the sphere that keeps it out of walls
    int collisionLayers = -1;

    // Turns the orbit by look input (x: yaw, y: pitch).
    void AddLook(float x, float y);
    float yaw() const { return yaw_; }
    // Horizontal forward and right of the view, for movement relative to the camera.
    engine::Vector3 planarForward() const;
    engine::Vector3 planarRight() const;
    // Places the camera now (LateUpdate does this each frame with the frame time).
    void Follow(float dt);

    void Start() override;
    void LateUpdate() override;

private:
    float yaw_ = 0;
    bool placed_ = false;
    engine::Vector3 pivot_{0, 0, 0};
};

}  // namespace character
