#pragma once
// A UI text: one string drawn in its rectangle with the UI font, at a size in canvas units, aligned
// to one of nine points of the rectangle. Lines break at '\n' and where a word would leave the
// rectangle's width; whatever still does not fit (a long word, more lines than the height holds) is
// cut off at the rectangle's edges, after the text is placed by its alignment.
#include <string>

#include "engine/core/field_codec.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::pair<const char*, TextAnchor>, 9> values{{
        {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    }};
};

class Text : public Graphic {
public:
    Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
