#pragma once
// The asset that holds the template of every animation type, one slot per TypeOfAnimation member.
#include <array>

#include "game/tween/BaseTweenType.h"

class tweenAssetFetcher {
public:
    std::array<BaseTweenType, tween_enums::kAnimationCount> allTypes;
};
