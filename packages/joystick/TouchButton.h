#pragma once
// An on-screen button of the controls: held while a finger is on it, writing the virtual button
// `buttonName` ("zAttack1", "zJump", ...), and calling its event lists when pressed, lifted and
// clicked (lifted over it). One finger holds it at a time; other fingers work the other controls.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/pointer_event_data.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace joystick {

class TouchButton : public engine::Component {
public:
    std::string buttonName;
    engine::EventList onDown;
    engine::EventList onUp;
    engine::EventList onClick;
    engine::Ref<engine::Image> image;        // tinted while held (the object's own image without)
    engine::Color pressedColor{0.7f, 0.7f, 0.7f, 1};

    bool isHeld() const { return finger_ != kNone; }

    void OnPointerDown(const engine::PointerEventData& e);
    void OnPointerUp(const engine::PointerEventData& e);
    void OnPointerClick(const engine::PointerEventData& e);

    void OnDisable() override;

private:
    static constexpr int kNone = -1000;
    engine::Image* Picture() const;
    int finger_ = kNone;
    engine::Color restColor_{1, 1, 1, 1};
};

}  // namespace joystick
