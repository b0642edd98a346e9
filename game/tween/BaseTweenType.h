#pragma once
// The template of one animation type, kept as a stand-alone asset: the same record as a tween
// entry (BaseTweenTypeC), and the owner of the two enums every entry and argument is described by.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "game/tween/BaseTweenArg.h"
#include "game/tween/TweenTypeEnums.h"

class BaseTweenType {
public:
    using TypeOfAnimation = tween_enums::TypeOfAnimation;
    using TypeOfArg = tween_enums::TypeOfArg;

    std::string tweenName;
    TypeOfAnimation tweenType = TypeOfAnimation::audioFrom;
    bool _isComplex = false;
    std::vector<Vintrel::BaseTweenArg> allArgs;
    std::vector<TypeOfArg> basicParams;  // offered to the designer first
    std::vector<TypeOfArg> allParams;    // offered in full

    bool isComplex() const { return _isComplex; }
    void SetIsComplex(bool value) { _isComplex = value; }

    // A fresh argument of the class that belongs to `newType` ("Vintrel.Args_" and the member's
    // name with its first letter in upper case); nullptr, with an error line, for the ten members
    // that have no class.
    std::unique_ptr<Vintrel::BaseTweenArg> GetArg(TypeOfArg newType) const;

    static void Describe(engine::RecordFields<BaseTweenType>& f);
};
