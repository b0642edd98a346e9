/*
 * Turns SDL controller events into calls on Input, which holds the pad's state; nothing is kept
 * here between events. ApplyGamepadEvent looks at the kind of event, passes a stick reading
 * through Stick or a button number through ButtonOf, and stores the result. An event it has no use
 * for changes nothing and gives false.
 */
#include "engine/render/gamepad_events.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace engine {

namespace {

// A Sint16 goes down to -32768, which over 32767 is just below -1, hence the clamp. What lies past
// the dead zone is stretched over the full range: 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and 1 stays
// 1.
float Stick(Sint16 raw) {
    const float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    if (std::abs(v) < kGamepadDeadZone) return 0.0f;
    // Rescaled past the dead zone, so a small push is a small value, not a jump to 0.2.
    return std::copysign((std::abs(v) - kGamepadDeadZone) / (1 - kGamepadDeadZone), v);
}

// Count stands for "no such button", so the caller has to test for it before storing anything.
GamepadButton ButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        default: return GamepadButton::Count;  // guide, paddles, touchpad: not used
    }
}

}  // namespace

bool ApplyGamepadEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERAXISMOTION: {
            const Sint16 v = e.caxis.value;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: Input::SetGamepadAxis(GamepadAxis::LeftX, Stick(v)); break;
                case SDL_CONTROLLER_AXIS_LEFTY: Input::SetGamepadAxis(GamepadAxis::LeftY, -Stick(v)); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: Input::SetGamepadAxis(GamepadAxis::RightX, Stick(v)); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: Input::SetGamepadAxis(GamepadAxis::RightY, -Stick(v)); break;
                // Triggers rest at 0 and have no negative side, so they skip Stick and its dead
                // zone: 16384 gives about 0.5.
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Input::SetGamepadAxis(GamepadAxis::LeftTrigger, std::max(0, int(v)) / 32767.0f); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Input::SetGamepadAxis(GamepadAxis::RightTrigger, std::max(0, int(v)) / 32767.0f); break;
                default: return false;
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const GamepadButton b = ButtonOf(e.cbutton.button);
            if (b == GamepadButton::Count) return false;
            Input::SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        default: return false;
    }
}

}  // namespace engine
