#pragma once
// A slider: a value between minValue and maxValue (whole numbers only when asked), growing in its
// direction (left to right unless set otherwise). A change of value calls onValueChanged and moves
// the fill and handle rectangles, when set, to the value's fraction along that direction. A click on
// the slider, and a drag along it, set the value from where the pointer is along it.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array<std::pair<const char*, SliderDirection>, 4> values{{
        {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom},
    }};
};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    EventList onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    // The current value; read it freely, change it through SetValue so listeners hear of it.
    float value = 0;

    // Clamped (and rounded for whole numbers); calls onValueChanged when the value changes.
    void SetValue(float v);
    // Sets the value without calling onValueChanged.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
    // The fraction of the way along the slider's direction that `screen` lies within `area` (both
    // screen pixels), clamped to 0..1.
    float FractionAt(const Rect& area, Vector2 screen) const;

    void Awake() override;
    // Pointer operations (engine/ui/pointer_events.h): the value follows the pointer.
    void OnPointerDown(const PointerEventData& pointer);
    void OnDrag(const PointerEventData& pointer);

private:
    float Constrain(float v) const;
    void UpdateVisuals();
};

}  // namespace engine
