/*
 * Gives the template record and the tween entry the same two abilities: creating an argument
 * through CreateArg and listing their fields for the loader.
 */
#include "game/tween/BaseTweenType.h"

#include "game/tween/ArgClasses.h"
#include "game/tween/BaseTweenTypeC.h"

std::unique_ptr<Vintrel::BaseTweenArg> BaseTweenType::GetArg(TypeOfArg newType) const { return Vintrel::CreateArg(newType); }

std::unique_ptr<Vintrel::BaseTweenArg> BaseTweenTypeC::GetArg(TypeOfArg newType) const {
    return Vintrel::CreateArg(newType);
}

// The strings are the keys used in data, so renaming a member must leave them alone.
// BaseTweenTypeC::Describe below lists the same six keys.
void BaseTweenType::Describe(engine::RecordFields<BaseTweenType>& f) {
    f("tweenName", &BaseTweenType::tweenName)("tweenType", &BaseTweenType::tweenType)("_isComplex", &BaseTweenType::_isComplex)(
        "allArgs", &BaseTweenType::allArgs)("basicParams", &BaseTweenType::basicParams)("allParams", &BaseTweenType::allParams);
}

void BaseTweenTypeC::Describe(engine::RecordFields<BaseTweenTypeC>& f) {
    f("tweenName", &BaseTweenTypeC::tweenName)("tweenType", &BaseTweenTypeC::tweenType)(
        "_isComplex", &BaseTweenTypeC::_isComplex)("allArgs", &BaseTweenTypeC::allArgs)(
        "basicParams", &BaseTweenTypeC::basicParams)("allParams", &BaseTweenTypeC::allParams);
}
