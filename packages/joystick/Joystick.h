#pragma once
// The on-screen stick. Its object is the touch zone (a UI element that catches pointers); `stickBase`
// is the ring and `stick` the knob, children of the zone. A finger that goes down on the zone takes
// the stick: a fixed stick must be touched on its ring and stays where it is; a dynamic one moves its
// ring to where the finger went down. Dragging moves the knob up to `movementRange` from the ring's
// centre and writes the two axes (-1 to 1, by how far the knob is out); lifting the finger puts the
// knob back and the axes to 0. Other fingers are left to the other controls.
#include <string>

#include "engine/core/component.h"
#include "engine/core/pointer_event_data.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace joystick {

class Joystick : public engine::Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    engine::Ref<engine::RectTransform> stickBase;
    engine::Ref<engine::RectTransform> stick;
    float movementRange = 60;  // in the zone's units
    float deadZone = 0.05f;    // share of the range that still reads 0
    bool dynamic = false;

    // --- state --------------------------------------------------------------------------------
    engine::Vector2 value() const { return value_; }
    bool isHeld() const { return finger_ != kNone; }

    // Pointer operations (the UI router calls them).
    void OnPointerDown(const engine::PointerEventData& e);
    void OnDrag(const engine::PointerEventData& e);
    void OnPointerUp(const engine::PointerEventData& e);

    void Awake() override;
    void OnDisable() override;

private:
    static constexpr int kNone = -1000;
    void MoveTo(engine::Vector2 screen);
    void Release();
    int finger_ = kNone;
    engine::Vector2 value_{0, 0};
    engine::Vector2 restBase_{0, 0};
};

}  // namespace joystick
