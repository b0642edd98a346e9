#pragma once
// The vehicle package's global settings: which input every player car reads.
//   Keyboard: the arrow keys / WASD, Space for the handbrake, F for the exit (a desktop build);
//   Mobile:   the on-screen controls' virtual buttons (CarMobileControls shows them only then);
//   Gamepad:  the pad's left stick, triggers, A for the handbrake and Y for the exit.
// In Mobile mode the joystick package's keyboard and gamepad controls may press the same virtual
// buttons, so a desktop window plays like a phone.
#include <string_view>

namespace vehicle {

enum class InputMode { Keyboard, Mobile, Gamepad };

// The virtual buttons the on-screen controls write and a car reads in Mobile mode.
namespace buttons {
inline constexpr std::string_view kGas = "carGas";
inline constexpr std::string_view kBrake = "carBrake";
inline constexpr std::string_view kLeft = "carLeft";
inline constexpr std::string_view kRight = "carRight";
inline constexpr std::string_view kHandbrake = "carHandbrake";
inline constexpr std::string_view kExit = "carExit";
}  // namespace buttons

class VehicleSettings {
public:
    static InputMode inputMode();
    static void SetInputMode(InputMode mode);
    // "Keyboard", "Mobile", "Gamepad"; false for another name (the mode stays).
    static bool SetInputMode(std::string_view name);
};

// What the driver asks of a car this step: gas and brake 0..1, steer -1 (left) .. 1 (right).
struct DriverInput {
    float gas = 0, brake = 0, steer = 0;
    bool handbrake = false;
    bool exit = false;  // pressed this step
};

// The player's input as the current mode reads it.
DriverInput ReadPlayerInput();

}  // namespace vehicle
