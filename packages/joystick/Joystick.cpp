/*
 * Follows one finger from press to lift and turns its offset from the ring's centre into two
 * virtual axes. finger_ holds the owner's pointer id, and events with another id are ignored until
 * Release sets it back to kNone. MoveTo does the work for both the press and each drag, while
 * Release undoes it for a lift and for disabling.
 */
#include "packages/joystick/Joystick.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "packages/joystick/VirtualControls.h"

HALLPASS_COMPONENT(joystick::Joystick, "Joystick") {
    using J = joystick::Joystick;
    type.Field("horizontalAxis", &J::horizontalAxis)
        .Field("verticalAxis", &J::verticalAxis)
        .Field("stickBase", &J::stickBase)
        .Field("stick", &J::stick)
        .Field("movementRange", &J::movementRange)
        .Field("deadZone", &J::deadZone)
        .Field("dynamic", &J::dynamic)
        .Op("OnPointerDown", &J::OnPointerDown)
        .Op("OnDrag", &J::OnDrag)
        .Op("OnPointerUp", &J::OnPointerUp);
}

namespace joystick {

using engine::Vector2;

void Joystick::Awake() {
    // MoveTo divides by movementRange, so zero or a non-finite value must not get past this point.
    if (!std::isfinite(movementRange) || movementRange <= 0 || movementRange > 10000) {
        engine::Log::Error("Joystick on '" + transform().Path() + "': movementRange must be above 0 and at most 10000; 60 is used");
        movementRange = 60;
    }
    if (!std::isfinite(deadZone) || deadZone < 0 || deadZone >= 1) {
        engine::Log::Error("Joystick on '" + transform().Path() + "': deadZone must be from 0 to below 1; 0 is used");
        deadZone = 0;
    }
    if (!stickBase || !stick) engine::Log::Error("Joystick on '" + transform().Path() + "': needs its stickBase and stick");
    // The ring's resting place is recorded before any press can move it; Release brings a dynamic
    // ring back here.
    if (engine::RectTransform* b = stickBase.get()) restBase_ = {b->transform().localPosition().x, b->transform().localPosition().y};
}

void Joystick::OnPointerDown(const engine::PointerEventData& e) {
    engine::RectTransform* base = stickBase.get();
    // The first finger keeps the stick until it lifts.
    if (!base || isHeld()) return;
    if (dynamic) {
        // The ring goes to the finger in the zone's own coordinates, keeping its z.
        const Vector2 local = ScreenToLocal(gameObject(), e.position);
        base->transform().SetLocalPosition({local.x, local.y, base->transform().localPosition().z});
    } else if (!base->screenRect().Contains(e.position)) {
        return;  // a fixed stick is taken on its ring only
    }
    finger_ = e.pointerId;
    // A fixed stick's knob jumps to the finger at once, without waiting for a drag.
    MoveTo(e.position);
}

void Joystick::OnDrag(const engine::PointerEventData& e) {
    // Relies on kNone being an id that no real pointer has; otherwise an unheld stick would follow
    // that pointer.
    if (e.pointerId == finger_) MoveTo(e.position);
}

void Joystick::OnPointerUp(const engine::PointerEventData& e) {
    if (e.pointerId == finger_) Release();
}

void Joystick::OnDisable() {
    if (isHeld()) Release();
}

void Joystick::MoveTo(Vector2 screen) {
    engine::RectTransform* base = stickBase.get();
    engine::RectTransform* knob = stick.get();
    if (!base || !knob) return;
    // In the ring's own units, so a scaled canvas reads the same.
    Vector2 offset = ScreenToLocal(base->gameObject(), screen);
    const float len = glm::length(offset);
    // Shortened along its own direction: with a range of 60, (90, 0) becomes (60, 0) and the axis
    // reads 1.
    if (len > movementRange) offset *= movementRange / len;
    knob->transform().SetLocalPosition({offset.x, offset.y, knob->transform().localPosition().z});
    Vector2 v = offset / movementRange;
    // The knob still shows the small movement, only the value is zeroed. Nothing is rescaled: with
    // a range of 60 and a dead zone of 0.05, 2 units out reads 0 and 6 units out reads 0.1.
    if (glm::length(v) < deadZone) v = {0, 0};
    value_ = v;
    engine::Input::SetAxis(horizontalAxis, v.x);
    engine::Input::SetAxis(verticalAxis, v.y);
}

void Joystick::Release() {
    finger_ = kNone;
    value_ = {0, 0};
    if (engine::RectTransform* knob = stick.get()) knob->transform().SetLocalPosition({0, 0, knob->transform().localPosition().z});
    // A fixed ring never moved, so only a dynamic one is put back.
    if (engine::RectTransform* base = stickBase.get(); base && dynamic)
        base->transform().SetLocalPosition({restBase_.x, restBase_.y, base->transform().localPosition().z});
    engine::Input::SetAxis(horizontalAxis, 0);
    engine::Input::SetAxis(verticalAxis, 0);
}

}  // namespace joystick
