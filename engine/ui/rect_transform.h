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
//   the object's localRotation turns the element and its children about the pivot (its twist about
//                          z only: a turn out of the screen's plane is not drawn)
//
// The object's Transform local position is the pivot's place in the parent rectangle's local units
// (whose origin is the parent's pivot): localPosition.xy = anchor reference point + anchoredPosition.
// So moving the transform moves the rectangle, and the anchored position follows it; z is left alone.
// The two are reconciled whenever the element is laid out (any rectangle query, a click, a drawn
// frame): if the transform was moved since the last layout, the anchored position is taken from it;
// otherwise the local position is set from the anchored position, which keeps an anchored element
// in place against its anchors when the parent's rectangle changes (a new screen size, new anchors).
// SetAnchoredPosition changes both at once. A child laid out against an object without a
// RectTransform uses that object's parent rectangle, and that object's own position is not used.
#include <array>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

// How an element's local units map to screen pixels: screen = origin + turn(angle, scale * local).
struct RectFrame {
    Vector2 origin{0, 0};  // screen position of the local (0, 0): the pivot
    Vector2 scale{1, 1};   // pixels per local unit
    Rect local;            // the element's rectangle in local units
    float angle = 0;       // radians, anticlockwise on the screen, about the pivot (ancestors' included)
    // The rectangle on the screen before the turn: where it lies when upright, pivot in place.
    Rect upright() const;
    // The smallest upright rectangle around the element as it is drawn (upright() when not turned).
    Rect screen() const;
    // A local point's place on the screen.
    Vector2 ToScreen(Vector2 local) const;
    // A screen point turned back about the pivot: where it lies against upright().
    Vector2 Unturned(Vector2 screen) const;
    // Whether the screen point lies on the element as it is drawn (turned with it).
    bool Contains(Vector2 screen) const;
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
    // Corners on the screen (z 0), turned with the element: bottom-left, top-left, top-right,
    // bottom-right of the element's own rectangle.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // Sets anchoredPosition and the transform's local position with it.
    void SetAnchoredPosition(Vector2 position);

    // Laid out against `parent` (the frame of the parent rectangle); reconciles the transform's
    // local position with the anchored position as described above.
    RectFrame FrameIn(const RectFrame& parent) const;
    // The frame of `object`'s rectangle: its RectTransform's, a canvas's, or (an object without
    // either) its parent's; the screen for an object outside any canvas.
    static RectFrame FrameOf(const GameObject& object);
    // The whole screen, one pixel per unit, origin bottom-left.
    static RectFrame ScreenFrame();

    void Awake() override;

private:
    // The anchor reference point in the parent's local units, against `parentLocal`.
    Vector2 AnchorReference(const Rect& parentLocal) const;
    // Brings the local position and the anchored position together; the pivot's place.
    Vector2 Reconcile(Vector2 anchorReference);
    // The local position (x, y) as of the last reconciliation; a different one means the transform
    // was moved since.
    bool placed_ = false;
    Vector2 placedLocal_{0, 0};
};

}  // namespace engine
