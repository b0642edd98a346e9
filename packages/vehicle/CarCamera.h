#pragma once
// The car's chase camera: it stays `distance` behind and `height` above the car, turned the way
// the car heads (its travel when it moves fast, so a slide swings the view round), catching up
// with damping, and looks at a point `lookHeight` above the car. A sphere cast from the car pulls
// it in before a wall. It moves in LateUpdate, after the car moved; the camera itself may be a
// child (the game reads the rig's child 0 → child 0).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/vehicle/Limited.h"

namespace vehicle {

class CarCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    Metres distance = 6.5f;
    Metres height = 2.4f;
    Metres lookHeight = 1.0f;
    Limited<0.0f, 1000.0f> followDamping = 6;    // 1/s; 0: at once
    Limited<0.0f, 1000.0f> rotationDamping = 3;  // 1/s; 0: at once
    Limited<0.01f, 2.0f> clipRadius = 0.25f;
    int collisionLayers = -1;

    float yaw() const { return yaw_; }
    // Places the rig now (LateUpdate does this each frame with the frame time); `snap` skips damping.
    void Follow(float dt, bool snap = false);

    void OnEnable() override;
    void LateUpdate() override;

private:
    float yaw_ = 0;
    bool placed_ = false;
    engine::Vector3 position_{0, 0, 0};
};

}  // namespace vehicle
