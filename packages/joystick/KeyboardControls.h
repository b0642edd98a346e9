#pragma once
// The desktop's way to the same controls: keys and the mouse write the virtual axes and buttons
// the on-screen controls write ("Horizontal" from A/D and the arrows, "zAttack1" from the left mouse
// button, "zMouseX" from the mouse moved with its right button held, ...), as set in scene data.
// Like the on-screen controls, it writes only what changed, so the two never fight. It writes in its
// Update, so a button it holds reads as held from the next frame on.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/input/input.h"

namespace joystick {

struct KeyAxis {
    std::string axis;
    std::string negative, positive;       // key names ("A", "LeftArrow")
    std::string negativeAlt, positiveAlt;
    static void Describe(engine::RecordFields<KeyAxis>& f) {
        f("axis", &KeyAxis::axis)("negative", &KeyAxis::negative)("positive", &KeyAxis::positive);
        f("negativeAlt", &KeyAxis::negativeAlt)("positiveAlt", &KeyAxis::positiveAlt);
    }
};

struct KeyButton {
    std::string button;
    std::string key;  // a key name, or "Mouse0" / "Mouse1"
    static void Describe(engine::RecordFields<KeyButton>& f) { f("button", &KeyButton::button)("key", &KeyButton::key); }
};

class KeyboardControls : public engine::Component {
public:
    std::vector<KeyAxis> axes;
    std::vector<KeyButton> buttons;
    std::string mouseXAxis = "zMouseX";
    std::string mouseYAxis = "zMouseY";
    float mouseSensitivity = 0.1f;  // axis per pixel moved with the right button held

    void Awake() override;
    void Update() override;

private:
    struct Resolved {
        std::string name;
        engine::KeyCode a = engine::KeyCode::None, b = engine::KeyCode::None;
        engine::KeyCode c = engine::KeyCode::None, d = engine::KeyCode::None;
        float last = 0;
    };
    std::vector<Resolved> axes_, buttons_;
    engine::Vector2 lastMouse_{0, 0};
    bool looking_ = false;
};

}  // namespace joystick
