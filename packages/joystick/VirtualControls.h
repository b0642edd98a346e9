#pragma once
// The joystick package's side of the input: every control writes the runtime's virtual axes and
// buttons by name (engine/input/input.h), so the game reads "zAttack1" or "Horizontal" the same way
// whether a thumb on the screen, a key or a script produced it. A control writes only when it
// changes, so an idle stick never holds down what the keyboard says.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace joystick {

class VirtualControls {
public:
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

// The point under `screen` in the local rectangle units of `object` (its pivot at 0, 0).
engine::Vector2 ScreenToLocal(const engine::GameObject& object, engine::Vector2 screen);

}  // namespace joystick
