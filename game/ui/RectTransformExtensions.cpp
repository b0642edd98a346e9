/*
 * Turns a preset into anchor values on the rectangle. Anchors are fractions of the parent, with x
 * from left to right and y from bottom to top, so 1 in y is the top edge.
 */
#include "game/ui/RectTransformExtensions.h"

void RectTransformExtensions::SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX,
                                        int offsetY) {
    (void)offsetX;
    (void)offsetY;
    // Both anchors meet in one point and the pivot takes the same fractions, so the rectangle's
    // own corner or edge lines up with the parent's: TopRight puts its top right corner at the
    // parent's (1, 1).
    auto point = [&](float x, float y) {
        source.anchorMin = {x, y};
        source.anchorMax = {x, y};
        source.pivot = {x, y};
    };
    // Leaves the pivot as it was, so the result also depends on the pivot the caller has set.
    auto stretch = [&](engine::Vector2 min, engine::Vector2 max) {
        source.anchorMin = min;
        source.anchorMax = max;
    };
    switch (allign) {
        case AnchorPresets::TopLeft: point(0, 1); break;
        case AnchorPresets::TopCenter: point(0.5f, 1); break;
        case AnchorPresets::TopRight: point(1, 1); break;
        case AnchorPresets::MiddleLeft: point(0, 0.5f); break;
        case AnchorPresets::MiddleCenter: point(0.5f, 0.5f); break;
        case AnchorPresets::MiddleRight: point(1, 0.5f); break;
        case AnchorPresets::BottomLeft: point(0, 0); break;
        case AnchorPresets::BottomCenter: stretch({0.5f, 0}, {0.5f, 0}); break;
        case AnchorPresets::BottomRight: point(1, 0); break;
        case AnchorPresets::BottomStretch: break;
        // Equal x and a y range of 0 to 1 follow the parent's height along its left edge; the
        // HorStretch presets do the same with the axes swapped.
        case AnchorPresets::VertStretchLeft: stretch({0, 0}, {0, 1}); break;
        case AnchorPresets::VertStretchRight: stretch({1, 0}, {1, 1}); break;
        case AnchorPresets::VertStretchCenter: stretch({0.5f, 0}, {0.5f, 1}); break;
        case AnchorPresets::HorStretchTop: stretch({0, 1}, {1, 1}); break;
        case AnchorPresets::HorStretchMiddle: stretch({0, 0.5f}, {1, 0.5f}); break;
        case AnchorPresets::HorStretchBottom: stretch({0, 0}, {1, 0}); break;
        case AnchorPresets::StretchAll: stretch({0, 0}, {1, 1}); break;
    }
}
