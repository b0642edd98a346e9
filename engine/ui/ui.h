#pragma once
// Walking the UI as it is drawn, and pointer clicks. Canvases are visited in sort order (ties in
// hierarchy order; a nested canvas that overrides the sorting takes its own place, canvas.h);
// inside a canvas, parents before children and earlier siblings before later ones, so what comes
// later is on top.
#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

struct UIElement {
    GameObject* object;
    const Canvas* canvas;  // the outermost canvas above it (pointer events climb up to it)
    RectFrame frame;       // its rectangle, turned with it
    Rect screenRect;       // frame.screen(): the upright box around it
};

class UI {
public:
    // Every shown element (active, not scaled to nothing) of every active canvas, in drawing
    // order, bottom first.
    static void ForEachElement(const std::function<void(const UIElement&)>& visit);

    // A tap of finger 0 at a screen point (pixels, origin bottom-left), through the pointer router
    // (pointer_events.h): the topmost element under it that catches pointers takes it, and the
    // nearest button (or slider) on it or above it in the hierarchy handles it, if interactable.
    // Returns the clicked button, or nullptr when the tap clicked none (missed, blocked, a slider,
    // or a button that is not interactable).
    static Button* ClickAt(Vector2 screen);
};

}  // namespace engine
