#pragma once
// Rectangles and the screen. UI rectangles and screen points use pixels with the origin at the
// bottom-left corner and y up (as the mouse position does); the immediate-mode GUI pass uses the
// origin at the top-left corner and y down, as its callers expect.
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }
    float xMin() const { return std::min(x, x + width); }
    float yMin() const { return std::min(y, y + height); }
    float xMax() const { return std::max(x, x + width); }
    float yMax() const { return std::max(y, y + height); }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Half-open on the far edges, so two rectangles that share an edge never both contain a point.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    bool operator==(const Rect&) const = default;
};

// The size of what the game is drawn into: the window, or the snapshot picture (1280 x 720 unless
// set otherwise).
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
