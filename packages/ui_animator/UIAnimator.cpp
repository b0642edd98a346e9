/*
 * Plays a list of animations by recomputing the element's pose from its rest pose and the elapsed
 * time. Play captures the rest pose, resets the clock and shows the first pose; Update then
 * advances the clock until the longest animation ends, and hands over to the callback.
 */
#include "packages/ui_animator/UIAnimator.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"

HALLPASS_COMPONENT(ui_animator::UIAnimator, "UIAnimator") {
    type.Field("intro", &ui_animator::UIAnimator::intro)
        .Field("outro", &ui_animator::UIAnimator::outro)
        .Field("paused", &ui_animator::UIAnimator::paused)
        .Op("PlayIntro", &ui_animator::UIAnimator::StartIntro)
        .Op("PlayOutro", &ui_animator::UIAnimator::StartOutro);
}

namespace ui_animator {

void UIAnimator::PlayIntro(OnComplete onComplete) { Play(intro, std::move(onComplete)); }
void UIAnimator::PlayOutro(OnComplete onComplete) { Play(outro, std::move(onComplete)); }

void UIAnimator::CaptureRest() {
    // The rest pose is taken once: an outro that interrupts an intro still knows where the
    // element belongs.
    if (restTaken_) return;
    restTaken_ = true;
    if (auto* rect = GetComponent<engine::RectTransform>()) restPosition_ = rect->anchoredPosition;
    restScale_ = transform().localScale();
    restAlpha_.clear();
    for (engine::Graphic* g : gameObject().GetComponentsInChildren<engine::Graphic>(true))
        restAlpha_.emplace_back(g, g->color.a);
}

void UIAnimator::Play(const std::vector<UIAnimation>& animations, OnComplete onComplete) {
    CaptureRest();
    // Points at the component's own list, not a copy: edits while it plays show at the next Apply,
    // but length_ stays as computed here.
    playing_ = &animations;
    onComplete_ = std::move(onComplete);
    elapsed_ = 0;
    length_ = 0;
    for (const UIAnimation& a : animations) length_ = std::max(length_, a.end());
    // Shows the start values at once; a delayed animation holds its "from" until its delay is
    // over.
    Apply(0);
    if (length_ <= 0) Update();  // nothing to wait for: done at once, in this call
}

// With delay 0.1 and duration 0.2, elapsed 0.15 gives t = 0.25. Values build on the rest pose, so
// two entries of one kind don't add up: the later one wins.
void UIAnimator::Apply(float elapsed) {
    auto* rect = GetComponent<engine::RectTransform>();
    for (const UIAnimation& a : *playing_) {
        const float t = a.duration > 0 ? (elapsed - a.delay) / a.duration : (elapsed >= a.delay ? 1.f : 0.f);
        const float k = Evaluate(a.ease, t);
        const engine::Vector2 v = a.from + (a.to - a.from) * k;
        switch (a.kind) {
            case AnimationKind::Fade:
                // A graphic resting at alpha 0.5 gets 0.25 when v.x is 0.5; one destroyed since
                // the capture is skipped.
                for (auto& [graphic, alpha] : restAlpha_)
                    if (auto* g = graphic.get()) g->color.a = alpha * v.x;
                break;
            case AnimationKind::Slide:
                if (rect) rect->SetAnchoredPosition(restPosition_ + v);
                break;
            case AnimationKind::Scale: transform().SetLocalScale({v.x, v.y, restScale_.z}); break;
        }
    }
}

void UIAnimator::Update() {
    if (!playing_ || paused) return;
    if (length_ > 0) elapsed_ += engine::Time::unscaledDeltaTime();
    Apply(std::min(elapsed_, length_));
    if (elapsed_ < length_) return;
    // Cleared before the callback, or it would wipe out an animation the callback starts.
    playing_ = nullptr;
    // Taken out first: the callback may start the next animation on this very animator.
    OnComplete done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

void UIAnimator::OnDestroy() {
    playing_ = nullptr;
    onComplete_ = nullptr;
}

}  // namespace ui_animator
