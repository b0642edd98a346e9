#pragma once
// A camera. The top-down picture is centred on the main camera's position and turned with its yaw
// (the direction it faces on the ground is up the picture; the 2D x-y plane is not turned); its
// scale follows the camera: an orthographic camera shows 2 x orthographicSize world units across the picture's height;
// a perspective one shows what its field of view spans at kTopDownDistance. Nothing farther from
// the camera than its far clip plane is drawn.
#include "engine/core/component.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr float kTopDownDistance = 30;

    float fieldOfView = 60;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    float depth = 0;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // World units across the picture's height.
    float viewHeight() const;

    // The first enabled camera on an active object tagged "MainCamera"; nullptr when there is none.
    static Camera* main();
};

}  // namespace engine
