#pragma once
// A showcase spin: 1 degree about the object's own vertical axis each frame.
#include "engine/core/component.h"

class WeaponRotation : public engine::Component {
public:
    void Update() override;
};
