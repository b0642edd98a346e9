#pragma once
// A screen-space canvas: the root of a UI tree. Its rectangle is the whole screen, measured in
// canvas units: the screen is scaled from the reference resolution, blending between matching the
// width (0) and the height (1), so a layout made for 1280 x 720 keeps its proportions in any window.
// Canvases are drawn in sort order (ties in hierarchy order), over the scene. A canvas inside
// another is laid out as any rectangle of its parent; it is drawn as part of its parent canvas, in
// hierarchy order, unless it overrides the sorting: then it takes its own place among all canvases
// by its own sortingOrder (a popup inside a panel drawn over every other canvas, or under one).
#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas : public Component {
public:
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    // Nested canvases only: draw at sortingOrder among all canvases instead of inside the parent.
    bool overrideSorting = false;

    // Screen pixels per canvas unit, for the current screen size.
    float scaleFactor() const;
    // The canvas rectangle in canvas units: (0, 0) to the screen size divided by the scale factor.
    Rect rect() const;
    // True for a canvas with no canvas above it.
    bool isRootCanvas() const;
};

}  // namespace engine
