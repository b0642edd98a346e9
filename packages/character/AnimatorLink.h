#pragma once
// The character's side of its animator: the parameters it drives, checked once against the
// animator's controller. A parameter or state the controller lacks is one error line naming the
// object and the name, and is left alone from then on, so a character with an incomplete animator
// still walks and fights, only without that animation.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/ref.h"

namespace character {

class AnimatorLink {
public:
    struct Need {
        const char* name;
        engine::AnimatorControllerParameterType type;
    };

    // Checks `needs` and `states` against the animator of `owner` (logged as `who`).
    void Bind(engine::Animator* animator, const std::string& who, const std::vector<Need>& needs,
              const std::vector<const char*>& states = {});
    engine::Animator* animator() const { return animator_.get(); }

    void SetFloat(std::string_view name, float v) const;
    void SetBool(std::string_view name, bool v) const;
    void SetInt(std::string_view name, int v) const;
    void SetTrigger(std::string_view name) const;
    void ResetTrigger(std::string_view name) const;
    // Plays a state when the controller has it.
    void Play(std::string_view state) const;
    bool HasState(std::string_view state) const;
    // The current state is `state` (false without an animator).
    bool InState(std::string_view state) const;

private:
    bool Has(std::string_view name) const;
    engine::Ref<engine::Animator> animator_;
    std::vector<std::string> present_;
    std::vector<std::string> states_;
};

}  // namespace character
