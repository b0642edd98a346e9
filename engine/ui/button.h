#pragma once
// A button: a click calls its onClick list, unless it is not interactable (or not active and
// enabled), in which case the click does nothing. Pointers reach it through the hit test of
// engine/ui/pointer_events.h as the operation "OnPointerClick".
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace engine {

class Button : public Component {
public:
    bool interactable = true;
    EventList onClick;
    // The image that shows the button's state (dimmed while not interactable); the object's own
    // image when not set.
    Ref<Image> targetGraphic;

    // The button's image: targetGraphic, or the Image on the button's object; nullptr if neither.
    Image* image() const;
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // A pointer click: calls onClick when interactable. True when it did.
    bool OnPointerClick();
};

}  // namespace engine
