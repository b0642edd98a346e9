/*
 * Gives each preset a fixed number and pairs it with its spelled name, so that code working
 * through `engine::EnumNames` can turn one into the other. What a preset does to a rectangle is
 * decided in SetAnchor.
 */
#pragma once
// Named anchor presets for a UI rectangle (RectTransformExtensions::SetAnchor).
#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/field_codec.h"

// The first nine values run row by row from the top, as row * 3 + column: MiddleRight is 1 * 3 + 2
// = 5.
enum class AnchorPresets : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

template <>
struct engine::EnumNames<AnchorPresets> {
    // The count is written out, so a new preset needs both a pair here and a larger count. A count
    // above the number of pairs would leave an entry with a null name and the value 0, TopLeft.
    static constexpr std::array<std::pair<const char*, AnchorPresets>, 17> values{{
        {"TopLeft", AnchorPresets::TopLeft},
        {"TopCenter", AnchorPresets::TopCenter},
        {"TopRight", AnchorPresets::TopRight},
        {"MiddleLeft", AnchorPresets::MiddleLeft},
        {"MiddleCenter", AnchorPresets::MiddleCenter},
        {"MiddleRight", AnchorPresets::MiddleRight},
        {"BottomLeft", AnchorPresets::BottomLeft},
        {"BottomCenter", AnchorPresets::BottomCenter},
        {"BottomRight", AnchorPresets::BottomRight},
        {"BottomStretch", AnchorPresets::BottomStretch},
        {"VertStretchLeft", AnchorPresets::VertStretchLeft},
        {"VertStretchRight", AnchorPresets::VertStretchRight},
        {"VertStretchCenter", AnchorPresets::VertStretchCenter},
        {"HorStretchTop", AnchorPresets::HorStretchTop},
        {"HorStretchMiddle", AnchorPresets::HorStretchMiddle},
        {"HorStretchBottom", AnchorPresets::HorStretchBottom},
        {"StretchAll", AnchorPresets::StretchAll},
    }};
};
