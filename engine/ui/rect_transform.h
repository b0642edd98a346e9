#pragma once
// The rectangle of a UI element, laid out against its parent's rectangle (the nearest ancestor with
// a RectTransform or a Canvas; a canvas is the screen rectangle).
//
//   anchorMin, anchorMax   corners of the anchor box, as fractions of the parent rectangle
//   pivot                  the point the element is placed and scaled about, as a fraction of itself
//   anchoredPosition       the pivot's offset from the anchor reference point (the point of the
//                          anchor box at the pivot's fractions), in parent units
//   sizeDelta              size minus the anchor box's size (the size itself when the anchors meet)
//   the object's localScale scales the element and its children about the pivot (x and y)
//
// The object's Transform position is not used for layout.
#include <array>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

// How an element's local units map to screen pixels: screen = origin + scale * local.
struct RectFrame {
    Vector2 origin{0, 0};  // screen position of the local (0, 0): the pivot
    Vector2 scale{1, 1};   // pixels per local unit
    Rect local;            // the element's rectangle in local units
    // The element's rectangle on the screen.
    Rect screen() const;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The rectangle relative to the pivot, in the element's own units (x, y = -pivot * size).
    Rect rect() const;
    // The rectangle on the screen, in pixels (origin bottom-left); the canvas's scale and every
    // ancestor's scale applied.
    Rect screenRect() const;
    // Corners on the screen (z 0): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // Laid out against `parent` (the frame of the parent rectangle).
    RectFrame FrameIn(const RectFrame& parent) const;
    // The frame of `object`'s rectangle: its RectTransform's, a canvas's, or (an object without
    // either) its parent's; the screen for an object outside any canvas.
    static RectFrame FrameOf(const GameObject& object);
    // The whole screen, one pixel per unit, origin bottom-left.
    static RectFrame ScreenFrame();
};

}  // namespace engine
