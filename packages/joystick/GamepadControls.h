#pragma once
// The gamepad's way to the same controls: its sticks, triggers and buttons (as the window reads
// them, engine/input/input.h) write the virtual axes and buttons the on-screen controls write
// ("Horizontal" from the left stick's x, "zAttack1" from X, "zMouseX" from the right stick, ...),
// as set in scene data. Like the keyboard's controls it writes only what changed, so a pad at rest
// never holds down what a thumb on the screen says. It writes in its Update, so a button it holds
// reads as held from the next frame on.
//
//   "axes":    [{"axis": "Horizontal", "pad": "LeftX"},
//               {"axis": "zMouseX", "pad": "RightX", "scale": 120, "delta": true}]
//   "buttons": [{"button": "zAttack1", "pad": "X"}, {"button": "zAttack2", "pad": "RightTrigger"}]
//
// A look axis is a per-frame change (as a drag on the touch pad writes it): with "delta" the
// stick's value times `scale` is the change per second, so the view turns at the same speed at any
// frame rate. A trigger named as a button holds it while pulled past half way.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/input/input.h"

namespace joystick {

struct PadAxis {
    std::string axis;
    std::string pad;  // "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"
    float scale = 1;
    bool delta = false;
    static void Describe(engine::RecordFields<PadAxis>& f) {
        f("axis", &PadAxis::axis)("pad", &PadAxis::pad)("scale", &PadAxis::scale)("delta", &PadAxis::delta);
    }
};

struct PadButton {
    std::string button;
    std::string pad;  // "A", "B", "X", "Y", "LeftShoulder", "DPadUp", ..., or a trigger
    static void Describe(engine::RecordFields<PadButton>& f) { f("button", &PadButton::button)("pad", &PadButton::pad); }
};

class GamepadControls : public engine::Component {
public:
    std::vector<PadAxis> axes;
    std::vector<PadButton> buttons;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Resolved {
        std::string name;
        engine::GamepadAxis axis = engine::GamepadAxis::Count;
        engine::GamepadButton button = engine::GamepadButton::Count;
        float scale = 1;
        bool delta = false;
        float last = 0;
    };
    std::vector<Resolved> axes_, buttons_;
};

}  // namespace joystick
