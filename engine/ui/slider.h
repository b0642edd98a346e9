#pragma once
// A horizontal slider: a value between minValue and maxValue (whole numbers only when asked). A
// change of value calls onValueChanged and moves the fill and handle rectangles, when set, to the
// value's fraction. A click on the slider sets the value from where it landed.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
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

    void Awake() override;

private:
    float Constrain(float v) const;
    void UpdateVisuals();
};

}  // namespace engine
