/*
 * Lets one finger hold a virtual button, tinting an image and calling event lists along the way.
 * finger_ marks the holder from OnPointerDown to OnPointerUp, and OnDisable ends a hold through
 * that same release path. Clicks are passed on without regard to the holder.
 */
#include "packages/joystick/TouchButton.h"

#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"

HALLPASS_COMPONENT(joystick::TouchButton, "TouchButton") {
    using B = joystick::TouchButton;
    type.Field("buttonName", &B::buttonName)
        .Field("onDown", &B::onDown)
        .Field("onUp", &B::onUp)
        .Field("onClick", &B::onClick)
        .Field("image", &B::image)
        .Field("pressedColor", &B::pressedColor)
        .Op("OnPointerDown", &B::OnPointerDown)
        .Op("OnPointerUp", &B::OnPointerUp)
        .Op("OnPointerClick", &B::OnPointerClick);
}

namespace joystick {

engine::Image* TouchButton::Picture() const { return image ? image.get() : GetComponent<engine::Image>(); }

void TouchButton::OnPointerDown(const engine::PointerEventData& e) {
    // Besides keeping other fingers out, this stops a second press from saving pressedColor as the
    // colour to restore.
    if (isHeld()) return;
    finger_ = e.pointerId;
    if (engine::Image* i = Picture()) {
        restColor_ = i->color;
        i->color = pressedColor;
    }
    if (!buttonName.empty()) engine::Input::SetButton(buttonName, true);
    onDown.Invoke();
}

void TouchButton::OnPointerUp(const engine::PointerEventData& e) {
    if (e.pointerId != finger_) return;
    // Cleared before onUp runs, so a handler that leads to OnDisable finds nothing held and does
    // not release twice.
    finger_ = kNone;
    if (engine::Image* i = Picture()) i->color = restColor_;
    if (!buttonName.empty()) engine::Input::SetButton(buttonName, false);
    onUp.Invoke();
}

void TouchButton::OnPointerClick(const engine::PointerEventData& e) { onClick.Invoke(); }

void TouchButton::OnDisable() {
    if (!isHeld()) return;
    // A made-up event with the holder's id passes the check in OnPointerUp, so the tint, the
    // button and onUp are all handled; onClick is not called.
    engine::PointerEventData e;
    e.pointerId = finger_;
    OnPointerUp(e);
}

}  // namespace joystick
