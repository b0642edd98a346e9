/*
 * Reads axes and buttons by handing the name straight to the engine input, and turns a screen
 * point into an object's own units.
 */
#include "packages/joystick/VirtualControls.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace joystick {

float VirtualControls::GetAxis(std::string_view name) { return engine::Input::GetAxis(name); }
bool VirtualControls::GetButton(std::string_view name) { return engine::Input::GetButton(name); }
bool VirtualControls::GetButtonDown(std::string_view name) { return engine::Input::GetButtonDown(name); }
bool VirtualControls::GetButtonUp(std::string_view name) { return engine::Input::GetButtonUp(name); }

engine::Vector2 ScreenToLocal(const engine::GameObject& object, engine::Vector2 screen) {
    const engine::RectFrame f = engine::RectTransform::FrameOf(object);
    // A scale of 0 counts as 1, so the division stays finite. Origin (100, 50), scale 2, screen
    // (140, 70) gives (20, 10).
    const engine::Vector2 s{f.scale.x != 0 ? f.scale.x : 1, f.scale.y != 0 ? f.scale.y : 1};
    return (screen - f.origin) / s;
}

}  // namespace joystick
