#pragma once
// One move of a UI element's intro or outro, as data: what changes (fade, slide or scale), from
// and to what, over how long, after what delay and along which easing curve.
//
//   {"kind": "Slide", "from": [0, -400], "to": [0, 0], "duration": 0.35, "ease": "OutBack"}
//   {"kind": "Fade", "from": [0, 0], "to": [1, 1], "duration": 0.2, "delay": 0.1}
//
// Fade multiplies the alpha of every graphic under the element (from and to use x); Slide offsets
// the element's anchored position from where it rests (x, y); Scale sets its scale (x, y).
#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace ui_animator {

enum class AnimationKind : int32_t { Fade, Slide, Scale };

enum class Ease : int32_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, OutBounce };

// Progress t in [0, 1] along `ease`, 0 at t = 0 and 1 at t = 1 (back and bounce overshoot between).
float Evaluate(Ease ease, float t);

struct UIAnimation {
    AnimationKind kind = AnimationKind::Fade;
    engine::Vector2 from{0, 0};
    engine::Vector2 to{1, 1};
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;

    float end() const { return delay + duration; }
    static void Describe(engine::RecordFields<UIAnimation>& f);
};

}  // namespace ui_animator

template <>
struct engine::EnumNames<ui_animator::AnimationKind> {
    using K = ui_animator::AnimationKind;
    static constexpr std::array<std::pair<const char*, K>, 3> values{{{"Fade", K::Fade}, {"Slide", K::Slide}, {"Scale", K::Scale}}};
};

template <>
struct engine::EnumNames<ui_animator::Ease> {
    using E = ui_animator::Ease;
    static constexpr std::array<std::pair<const char*, E>, 10> values{{
        {"Linear", E::Linear}, {"InQuad", E::InQuad}, {"OutQuad", E::OutQuad}, {"InOutQuad", E::InOutQuad},
        {"InCubic", E::InCubic}, {"OutCubic", E::OutCubic}, {"InOutCubic", E::InOutCubic}, {"InBack", E::InBack},
        {"OutBack", E::OutBack}, {"OutBounce", E::OutBounce},
    }};
};
