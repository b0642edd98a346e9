#pragma once
// A character that idles with its talking animation: when first updated, the override set puts
// `aclip_talking` in place of the idle clip.
#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

class exp_changeAnim : public engine::Component {
public:
    engine::AnimatorOverrideController AOC;
    engine::AnimationClip aclip_idle;
    engine::AnimationClip aclip_talking;

    void Start() override;
};
