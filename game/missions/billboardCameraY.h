#pragma once
// Turns with the camera about the vertical axis only: each frame the local rotation becomes
// (0, the camera's local yaw, 0).
#include "engine/core/component.h"
#include "engine/core/ref.h"

class billboardCameraY : public engine::Component {
public:
    engine::Ref<engine::Transform> cam;

    void Update() override;
};
