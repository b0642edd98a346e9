/*
 * Polls the gamepad and copies changes into the virtual inputs. Awake resolves the names from
 * scene data once into axes_ and buttons_, so later edits to the public lists do nothing until it
 * runs again. Each resolved entry remembers in `last` what it wrote, which is how Update spots a
 * change and OnDisable knows what to release.
 */
#include "packages/joystick/GamepadControls.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(joystick::GamepadControls, "GamepadControls") {
    using G = joystick::GamepadControls;
    type.Field("axes", &G::axes).Field("buttons", &G::buttons);
}

namespace joystick {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;

void GamepadControls::Awake() {
    auto say = [&](const std::string& what) {
        engine::Log::Error("GamepadControls on '" + transform().Path() + "': " + what + "; it is left out");
    };
    // Starting from empty keeps a repeated Awake from doubling the entries.
    axes_.clear();
    buttons_.clear();
    for (const PadAxis& a : axes) {
        const GamepadAxis axis = Input::GamepadAxisFromName(a.pad);
        if (axis == GamepadAxis::Count) {
            say("unknown stick or trigger '" + a.pad + "'");
            continue;
        }
        if (!std::isfinite(a.scale) || std::abs(a.scale) > 10000) {
            say("the scale of '" + a.axis + "' must be a number up to 10000");
            continue;
        }
        Resolved r;
        r.name = a.axis;
        r.axis = axis;
        r.scale = a.scale;
        r.delta = a.delta;
        axes_.push_back(r);
    }
    for (const PadButton& b : buttons) {
        Resolved r;
        r.name = b.button;
        r.button = Input::GamepadButtonFromName(b.pad);
        // Only a name that is no button is tried as an axis, and only the two triggers pass:
        // "LeftX" as a button is reported and dropped.
        if (r.button == GamepadButton::Count) r.axis = Input::GamepadAxisFromName(b.pad);
        const bool trigger = r.axis == GamepadAxis::LeftTrigger || r.axis == GamepadAxis::RightTrigger;
        if (r.button == GamepadButton::Count && !trigger) {
            say("unknown button '" + b.pad + "'");
            continue;
        }
        buttons_.push_back(r);
    }
}

void GamepadControls::Update() {
    for (Resolved& a : axes_) {
        float v = Input::GetGamepadAxis(a.axis) * a.scale;
        // With a scale of 120, a full stick and a frame of 1/60 s, this writes 2.
        if (a.delta) v *= engine::Time::unscaledDeltaTime();
        if (v != a.last) Input::SetAxis(a.name, v);
        a.last = v;
    }
    for (Resolved& b : buttons_) {
        // A button of Count marks an entry that is read from a trigger. Exactly 0.5 does not count
        // as held.
        const bool held = b.button != GamepadButton::Count ? Input::GetGamepadButton(b.button)
                                                           : Input::GetGamepadAxis(b.axis) > 0.5f;
        const float v = held ? 1.0f : 0.0f;
        if (v != b.last) Input::SetButton(b.name, held);
        b.last = v;
    }
}

// What it holds is let go, as a thumb lifted from the screen would.
void GamepadControls::OnDisable() {
    // Entries already at 0 are skipped, so a value written by another control stays. Clearing
    // `last` makes Update write again if the stick is still out after re-enabling.
    for (Resolved& a : axes_)
        if (a.last != 0) Input::SetAxis(a.name, 0), a.last = 0;
    for (Resolved& b : buttons_)
        if (b.last != 0) Input::SetButton(b.name, false), b.last = 0;
}

}  // namespace joystick
