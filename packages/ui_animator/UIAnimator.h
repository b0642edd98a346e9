#pragma once
// Plays a UI element's intro or outro: its animations (UIAnimation.h) all at once, on real time
// (menus animate while the game is paused), then calls the completion callback once.
//
//   animator->PlayOutro([panel = engine::Ref<Panel>(this)] { if (auto* p = panel.get()) p->Close(); });
//
// Starting another animation ends the one playing where it stands, and its callback is dropped.
// While `paused` is set nothing moves. The animator plays only while its object is active: a
// deactivated element stands still and goes on when it is active again. When the animator's object
// is destroyed mid-animation the callback is dropped with it: nothing is called afterwards.
// Graphics under the element that appear while it plays are not faded.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "packages/ui_animator/UIAnimation.h"

namespace ui_animator {

class UIAnimator : public engine::Component {
public:
    using OnComplete = std::function<void()>;

    void PlayIntro(OnComplete onComplete = {});
    void PlayOutro(OnComplete onComplete = {});
    // The same, without a callback, for buttons and events in scene data ("PlayIntro", "PlayOutro").
    void StartIntro() { PlayIntro(); }
    void StartOutro() { PlayOutro(); }
    bool IsPlaying() const { return playing_ != nullptr; }

    void Update() override;
    void OnDestroy() override;

    std::vector<UIAnimation> intro;
    std::vector<UIAnimation> outro;
    bool paused = false;

private:
    void Play(const std::vector<UIAnimation>& animations, OnComplete onComplete);
    void Apply(float elapsed);
    void CaptureRest();

    const std::vector<UIAnimation>* playing_ = nullptr;
    OnComplete onComplete_;
    float elapsed_ = 0;
    float length_ = 0;
    // Where the element rests, taken when an animation starts: its anchored position, its scale
    // and the alpha of each graphic under it.
    engine::Vector2 restPosition_{0, 0};
    engine::Vector3 restScale_{1, 1, 1};
    std::vector<std::pair<engine::Ref<engine::Graphic>, float>> restAlpha_;
    bool restTaken_ = false;
};

}  // namespace ui_animator
