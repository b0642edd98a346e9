#pragma once
// One tween entry of a tweenAnimation: an animation type of the tween library and its arguments,
// in the order they are handed on (the first one names the target object). In scene data:
//   {"tweenName": "slide", "tweenType": "moveTo", "allArgs": [{"typeOfArg": "target", ...}, ...]}
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "game/tween/BaseTweenType.h"

class BaseTweenTypeC {
public:
    using TypeOfAnimation = BaseTweenType::TypeOfAnimation;
    using TypeOfArg = BaseTweenType::TypeOfArg;

    std::string tweenName;
    TypeOfAnimation tweenType = TypeOfAnimation::audioFrom;
    bool _isComplex = false;
    std::vector<Vintrel::BaseTweenArg> allArgs;  // empty when the data has none
    std::vector<TypeOfArg> basicParams;
    std::vector<TypeOfArg> allParams;

    bool isComplex() const { return _isComplex; }
    void SetIsComplex(bool value) { _isComplex = value; }

    // As BaseTweenType::GetArg.
    std::unique_ptr<Vintrel::BaseTweenArg> GetArg(TypeOfArg newType) const;

    static void Describe(engine::RecordFields<BaseTweenTypeC>& f);
};
