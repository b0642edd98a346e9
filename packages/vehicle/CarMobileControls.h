#pragma once
// The car's on-screen controls: a panel of joystick TouchButtons writing the car's virtual buttons
// (VehicleSettings' names: accelerate, brake, left, right, handbrake, exit). The panel shows only
// while the global input mode is Mobile; the object holding this stays as the game sets it.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace vehicle {

class CarMobileControls : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show();
};

}  // namespace vehicle
