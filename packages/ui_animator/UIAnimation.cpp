/*
 * Maps an animation's linear progress to eased progress through tweeny's curves, and lists the
 * record's fields by name so scene data can fill them.
 */
#include "packages/ui_animator/UIAnimation.h"

#include <algorithm>

#include <tweeny/easing.h>

namespace ui_animator {

// Clamping first lets callers pass times from before the start or past the end: t = -0.5 gives 0,
// t = 1.2 gives 1. In between, OutQuad at 0.25 gives 0.4375.
float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (t >= 1) return 1;  // exact ends, whatever a curve's rounding
    if (t <= 0) return 0;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear: return E::linear.run(t, 0.f, 1.f);
        case Ease::InQuad: return E::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad: return E::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::InCubic: return E::cubicIn.run(t, 0.f, 1.f);
        case Ease::OutCubic: return E::cubicOut.run(t, 0.f, 1.f);
        case Ease::InOutCubic: return E::cubicInOut.run(t, 0.f, 1.f);
        case Ease::InBack: return E::backIn.run(t, 0.f, 1.f);
        case Ease::OutBack: return E::backOut.run(t, 0.f, 1.f);
        case Ease::OutBounce: return E::bounceOut.run(t, 0.f, 1.f);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

void UIAnimation::Describe(engine::RecordFields<UIAnimation>& f) {
    f("kind", &UIAnimation::kind)("from", &UIAnimation::from)("to", &UIAnimation::to)("duration", &UIAnimation::duration)(
        "delay", &UIAnimation::delay)("ease", &UIAnimation::ease);
}

}  // namespace ui_animator
