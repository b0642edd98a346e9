/*
 * Polls keys and the mouse and writes them to the virtual inputs. Awake resolves key names once
 * into axes_ and buttons_, and Update compares each entry with its `last` value so that only
 * changes are written. Mouse look differs: its axes are written on every frame of a look, then set
 * to 0 once when it ends.
 */
#include "packages/joystick/KeyboardControls.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(joystick::KeyboardControls, "KeyboardControls") {
    using K = joystick::KeyboardControls;
    type.Field("axes", &K::axes)
        .Field("buttons", &K::buttons)
        .Field("mouseXAxis", &K::mouseXAxis)
        .Field("mouseYAxis", &K::mouseYAxis)
        .Field("mouseSensitivity", &K::mouseSensitivity);
}

namespace joystick {

using engine::Input;
using engine::KeyCode;

void KeyboardControls::Awake() {
    auto key = [&](const std::string& name) {
        // An empty name is an unused slot and raises no error. An unknown name also becomes None,
        // but the rest of its axis keeps working.
        if (name.empty()) return KeyCode::None;
        const KeyCode k = Input::KeyFromName(name);
        if (k == KeyCode::None)
            engine::Log::Error("KeyboardControls on '" + transform().Path() + "': unknown key '" + name + "'; it is left out");
        return k;
    };
    axes_.clear();
    buttons_.clear();
    // The order matters: a and c are the negative keys, b and d the positive ones.
    for (const KeyAxis& a : axes) axes_.push_back({a.axis, key(a.negative), key(a.positive), key(a.negativeAlt), key(a.positiveAlt)});
    for (const KeyButton& b : buttons) buttons_.push_back({b.button, key(b.key)});
}

void KeyboardControls::Update() {
    auto held = [](KeyCode k) { return k != KeyCode::None && Input::GetKey(k); };
    for (Resolved& a : axes_) {
        // Opposite keys cancel to 0, and both positive keys together still give 1, not 2.
        const float v = float(held(a.b) || held(a.d)) - float(held(a.a) || held(a.c));
        if (v != a.last) Input::SetAxis(a.name, v);
        a.last = v;
    }
    for (Resolved& b : buttons_) {
        const float v = held(b.a) ? 1.0f : 0.0f;
        if (v != b.last) Input::SetButton(b.name, v > 0);
        b.last = v;
    }
    // The mouse looks round while its right button is held.
    const engine::Vector2 mouse = Input::mousePosition();
    const bool looking = Input::GetKey(KeyCode::Mouse1);
    // The first frame of a look only records the mouse position, since a difference from before
    // the press would not be part of the look.
    if (looking && looking_) {
        const engine::Vector2 d = (mouse - lastMouse_) * mouseSensitivity;
        Input::SetAxis(mouseXAxis, d.x);
        Input::SetAxis(mouseYAxis, d.y);
    } else if (looking_) {
        Input::SetAxis(mouseXAxis, 0);
        Input::SetAxis(mouseYAxis, 0);
    }
    looking_ = looking;
    lastMouse_ = mouse;
}

}  // namespace joystick
