/*
 * Holds one process-wide input mode and translates the devices it selects into a DriverInput. Both
 * setters write the same variable, and ReadPlayerInput looks at it on every call, so a change
 * takes effect at the next read for all callers.
 */
#include "packages/vehicle/VehicleSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace vehicle {

namespace {
// A function-local static is initialised on first use, so it is ready even for a call made during
// static initialisation.
InputMode& Mode() {
    static InputMode mode = InputMode::Keyboard;
    return mode;
}
}  // namespace

InputMode VehicleSettings::inputMode() { return Mode(); }
void VehicleSettings::SetInputMode(InputMode mode) { Mode() = mode; }

// Names must match exactly, including case.
bool VehicleSettings::SetInputMode(std::string_view name) {
    if (name == "Keyboard") Mode() = InputMode::Keyboard;
    else if (name == "Mobile") Mode() = InputMode::Mobile;
    else if (name == "Gamepad") Mode() = InputMode::Gamepad;
    else return false;
    return true;
}

DriverInput ReadPlayerInput() {
    using engine::Input;
    using engine::KeyCode;
    DriverInput in;
    auto key = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
    switch (Mode()) {
    case InputMode::Keyboard:
        in.gas = key(KeyCode::UpArrow, KeyCode::W) ? 1.0f : 0.0f;
        in.brake = key(KeyCode::DownArrow, KeyCode::S) ? 1.0f : 0.0f;
        // Opposite keys held together cancel out: 1 - 1 = 0.
        in.steer = float(key(KeyCode::RightArrow, KeyCode::D)) - float(key(KeyCode::LeftArrow, KeyCode::A));
        in.handbrake = Input::GetKey(KeyCode::Space);
        in.exit = Input::GetKeyDown(KeyCode::F);
        break;
    case InputMode::Mobile:
        in.gas = Input::GetButton(buttons::kGas) ? 1.0f : 0.0f;
        in.brake = Input::GetButton(buttons::kBrake) ? 1.0f : 0.0f;
        in.steer = float(Input::GetButton(buttons::kRight)) - float(Input::GetButton(buttons::kLeft));
        in.handbrake = Input::GetButton(buttons::kHandbrake);
        in.exit = Input::GetButtonDown(buttons::kExit);
        break;
    case InputMode::Gamepad: {
        // Without a pad the defaults are returned, so the pedals and handbrake are released.
        if (!Input::gamepadConnected()) break;
        auto axis = [](engine::GamepadAxis a) {
            const float v = Input::GetGamepadAxis(a);
            // A NaN would pass through clamp unchanged, so it is replaced here first.
            return std::isfinite(v) ? v : 0.0f;
        };
        in.gas = std::clamp(axis(engine::GamepadAxis::RightTrigger), 0.0f, 1.0f);
        in.brake = std::clamp(axis(engine::GamepadAxis::LeftTrigger), 0.0f, 1.0f);
        const float x = axis(engine::GamepadAxis::LeftX);
        // The dead zone is not rescaled: 0.14 gives 0, while 0.2 stays 0.2.
        in.steer = std::abs(x) < 0.15f ? 0.0f : std::clamp(x, -1.0f, 1.0f);
        in.handbrake = Input::GetGamepadButton(engine::GamepadButton::A);
        in.exit = Input::GetGamepadButtonDown(engine::GamepadButton::Y);
        break;
    }
    }
    return in;
}

}  // namespace vehicle
