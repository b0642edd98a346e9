#pragma once
// Sets the vehicle package's global input mode from scene data when its object first wakes:
// "Keyboard", "Mobile" or "Gamepad". An unknown name is an error naming the object; the mode
// stays as it was.
#include <string>

#include "engine/core/component.h"

namespace vehicle {

class CarInputMode : public engine::Component {
public:
    std::string mode = "Mobile";
    void Awake() override;
};

}  // namespace vehicle
