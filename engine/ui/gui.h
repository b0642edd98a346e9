#pragma once
// The immediate-mode label pass: components call GUI::Label from OnGUI; the labels of a frame are
// drawn over everything else in that frame's picture. Rectangles here have their origin at the
// top-left corner of the screen, y down.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {

struct GUIStyle {
    int fontSize = 13;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Colors::white;
};

struct GUILabel {
    Rect rect;  // top-left origin
    std::string text;
    GUIStyle style;
};

class GUI {
public:
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style = {});
    // The labels of the current frame, in call order (cleared when the next frame begins).
    static const std::vector<GUILabel>& labels();
    static void ClearLabels();
};

}  // namespace engine
