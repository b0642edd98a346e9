/*
 * Registers the UI components' fields and operations, and implements button clicks, the slider and
 * the list of immediate-mode labels. A press or drag on the slider is turned back into the
 * slider's own upright rectangle and becomes a fraction along its direction. Both value setters
 * pass through Constrain and then UpdateVisuals, which moves the fill and handle anchors; SetValue
 * also raises onValueChanged. Labels gather in one shared list that is emptied when a frame
 * begins.
 */
#include <cmath>

#include "engine/core/subsystem.h"
#include "engine/core/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

// --- Graphic, Text ------------------------------------------------------------------------------

HALLPASS_COMPONENT(Graphic, "Graphic") {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

HALLPASS_COMPONENT(Text, "Text") {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment);
}

// --- Button -------------------------------------------------------------------------------------

Image* Button::image() const {
    if (Image* target = targetGraphic.get()) return target;
    return GetComponent<Image>();
}

bool Button::OnPointerClick() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

HALLPASS_COMPONENT(Button, "Button") {
    type.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Op("OnPointerClick", &Button::OnPointerClick);
}

// --- Slider -------------------------------------------------------------------------------------

float Slider::Constrain(float v) const {
    // The limits are put in order first because std::clamp is undefined when the low bound exceeds
    // the high one. With minValue 10 and maxValue 0, a value of 12 still becomes 10.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below. Swapped limits need no special case: from 10 to 0,
    // the value 7.5 gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
    value = Constrain(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float next = Constrain(v);
    // Compared after constraining, so a drag inside one whole step stays silent: with whole
    // numbers and a value of 3, 3.2 rounds to 3 and no event is raised.
    if (next == value) return;
    value = next;
    // The anchors move before the event, so listeners find the value and the visuals already in
    // step.
    UpdateVisuals();
    onValueChanged.Invoke();
}

// Brings the starting value within the limits and places the fill and handle, without telling
// listeners.
void Slider::Awake() { SetValueWithoutNotify(value); }

namespace {
bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
}  // namespace

float Slider::FractionAt(const Rect& area, Vector2 screen) const {
    const bool vertical = Vertical(direction);
    const float length = vertical ? area.height : area.width;
    if (length <= 0) return 0;
    // Measured from the left or bottom edge, then flipped for reversed directions. For
    // RightToLeft, a point 50 into a width of 200 gives 0.25 and returns 0.75.
    const float t = Clamp01(vertical ? (screen.y - area.yMin()) / length : (screen.x - area.xMin()) / length);
    return Reversed(direction) ? 1 - t : t;
}

void Slider::OnPointerDown(const PointerEventData& pointer) {
    if (!interactable) return;
    // Measured along the slider as it is drawn, turned or not.
    const RectFrame f = RectTransform::FrameOf(gameObject());
    const Rect r = f.upright();
    // An empty rectangle is ignored; FractionAt would give 0 for a zero length and throw the
    // slider to its minValue end.
    if (r.width > 0 && r.height > 0) SetNormalizedValue(FractionAt(r, f.Unturned(pointer.position)));
}

void Slider::OnDrag(const PointerEventData& pointer) { OnPointerDown(pointer); }

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Vertical(direction) ? 1 : 0;
    const bool reversed = Reversed(direction);
    // The fill spans from the start edge to the value; the handle sits at the value.
    if (RectTransform* fill = fillRect.get()) {
        // Only the slider's own axis is written. Reversed with t = 0.25, the fill covers 0.75 to 1
        // and the handle sits at 0.75, the fill's moving edge.
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = reversed ? 1 - t : t;
        handle->anchorMax[axis] = reversed ? 1 - t : t;
    }
}

HALLPASS_COMPONENT(Slider, "Slider") {
    type.Field("value", &Slider::value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("direction", &Slider::direction)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Op("SetValue", &Slider::SetValue)
        .Op("OnPointerDown", &Slider::OnPointerDown)
        .Op("OnDrag", &Slider::OnDrag);
}

// --- the immediate-mode labels ------------------------------------------------------------------

namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
std::vector<GUILabel>& Labels() {
    static std::vector<GUILabel> labels;
    return labels;
}

// Labels belong to one frame: cleared as the next begins, so a picture taken after a frame still
// has that frame's labels.
class GuiFrame : public Subsystem {
public:
    // The list is static and outlives a single GuiFrame, so a new one drops whatever an earlier
    // one left.
    GuiFrame() { GUI::ClearLabels(); }
    void BeginFrame() override { GUI::ClearLabels(); }
};
SubsystemRegistrar guiKind{"gui", -150, [](World&) { return std::make_unique<GuiFrame>(); }};
}  // namespace

void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) { Labels().push_back({rect, text, style}); }
const std::vector<GUILabel>& GUI::labels() { return Labels(); }
void GUI::ClearLabels() { Labels().clear(); }

}  // namespace engine
