/*
 * Turns one finger's drag into per-frame look movement on two virtual axes. OnDrag adds to moved_
 * and writes the running sum, and LateUpdate clears both, so readers must take the axes before
 * LateUpdate of the same frame. All axis writes go through Write, which notes in wrote_ whether
 * there is anything to clear.
 */
#include "packages/joystick/TouchPad.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

HALLPASS_COMPONENT(joystick::TouchPad, "TouchPad") {
    using T = joystick::TouchPad;
    type.Field("horizontalAxis", &T::horizontalAxis)
        .Field("verticalAxis", &T::verticalAxis)
        .Field("sensitivity", &T::sensitivity)
        .Op("OnPointerDown", &T::OnPointerDown)
        .Op("OnDrag", &T::OnDrag)
        .Op("OnPointerUp", &T::OnPointerUp);
}

namespace joystick {

void TouchPad::Awake() {
    if (!std::isfinite(sensitivity) || std::abs(sensitivity) > 1000) {
        engine::Log::Error("TouchPad on '" + transform().Path() + "': sensitivity must be a number up to 1000; 0.1 is used");
        sensitivity = 0.1f;
    }
}

void TouchPad::OnPointerDown(const engine::PointerEventData& e) {
    if (!isHeld()) finger_ = e.pointerId;
}

void TouchPad::OnDrag(const engine::PointerEventData& e) {
    if (e.pointerId != finger_) return;
    // Screen pixels into the pad's units, so the feel does not change with the window's size.
    const engine::RectFrame f = engine::RectTransform::FrameOf(gameObject());
    // A zero scale would make the division blow up, so it counts as 1.
    const float scale = f.scale.x != 0 ? f.scale.x : 1;
    // Several drags in one frame add up: deltas of 3 and 4 at scale 1 and sensitivity 0.1 write
    // 0.3, then 0.7.
    moved_ += e.delta / scale;
    Write(moved_ * sensitivity);
}

void TouchPad::OnPointerUp(const engine::PointerEventData& e) {
    if (e.pointerId != finger_) return;
    finger_ = kNone;
    moved_ = {0, 0};
    Write({0, 0});
}

void TouchPad::LateUpdate() {
    // This frame's movement has been read: the next frame starts from still.
    moved_ = {0, 0};
    // Zero is written only after a non-zero write of its own, so an idle pad leaves the axes to
    // other controls.
    if (wrote_) Write({0, 0});
    wrote_ = false;
}

void TouchPad::OnDisable() {
    finger_ = kNone;
    moved_ = {0, 0};
    Write({0, 0});
}

void TouchPad::Write(engine::Vector2 v) {
    engine::Input::SetAxis(horizontalAxis, v.x);
    engine::Input::SetAxis(verticalAxis, v.y);
    wrote_ = v != engine::Vector2{0, 0};
}

}  // namespace joystick
