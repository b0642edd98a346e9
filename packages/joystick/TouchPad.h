#pragma once
// A touch area for camera look: a finger dragged over it writes its movement since the last frame to
// the two axes ("zMouseX", "zMouseY"), scaled by `sensitivity` per unit moved; a finger held still,
// or lifted, reads 0.
#include <string>

#include "engine/core/component.h"
#include "engine/core/pointer_event_data.h"

namespace joystick {

class TouchPad : public engine::Component {
public:
    std::string horizontalAxis = "zMouseX";
    std::string verticalAxis = "zMouseY";
    float sensitivity = 0.1f;  // axis per unit of the pad's rectangle

    bool isHeld() const { return finger_ != kNone; }

    void OnPointerDown(const engine::PointerEventData& e);
    void OnDrag(const engine::PointerEventData& e);
    void OnPointerUp(const engine::PointerEventData& e);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    static constexpr int kNone = -1000;
    void Write(engine::Vector2 v);
    int finger_ = kNone;
    engine::Vector2 moved_{0, 0};
    bool wrote_ = false;
};

}  // namespace joystick
