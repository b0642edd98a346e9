#pragma once
// Placing a UI rectangle by a named preset.
#include "engine/ui/rect_transform.h"
#include "game/ui/AnchorPresets.h"

struct RectTransformExtensions {
    // Sets the anchors (and, for the point presets, the pivot) of `source` from `allign`. The
    // offsets are taken and do not move the rectangle: callers set the anchored position
    // themselves. BottomCenter sets only its anchors; BottomStretch and any value outside the
    // presets change nothing.
    static void SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
};
