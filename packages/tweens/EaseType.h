#pragma once
// The curves, loops and small choices a tween is described with, in the library's own order, and
// their names as callers write them ("easeInOutQuad", "pingPong").
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.h"

namespace tweens {

enum class EaseType {
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    linear, spring,
    easeInBounce, easeOutBounce, easeInOutBounce,
    easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
    punch,
};

// none: play once; loop: start over from the beginning; pingPong: turn round at each end.
enum class LoopType { none, loop, pingPong };

// Which colour of a material a colour or fade tween changes. The runtime's renderers carry one
// colour, so every name reaches it; the names are kept because callers pass them.
enum class NamedValueColor { _Color, _SpecColor, _Emission, _ReflectColor };

// The frame of reference of added, punched and shaken amounts.
enum class Space { World, Self };

// Progress t in [0, 1] mapped to a value between `start` and `end` (spring, back, elastic and
// punch overshoot). Punch is an impulse: 0 at both ends, `end` scaling its swing, `start` ignored.
float Ease(EaseType type, float start, float end, float t);

const char* EaseTypeName(EaseType type);
std::optional<EaseType> EaseTypeFromName(std::string_view name);
const char* LoopTypeName(LoopType type);
std::optional<LoopType> LoopTypeFromName(std::string_view name);
std::optional<NamedValueColor> NamedValueColorFromName(std::string_view name);

}  // namespace tweens

namespace engine {
template <>
struct EnumNames<tweens::EaseType> {
    static const std::array<std::pair<const char*, tweens::EaseType>, 33> values;
};
template <>
struct EnumNames<tweens::LoopType> {
    static constexpr std::array<std::pair<const char*, tweens::LoopType>, 3> values{{
        {"none", tweens::LoopType::none}, {"loop", tweens::LoopType::loop}, {"pingPong", tweens::LoopType::pingPong}}};
};
template <>
struct EnumNames<tweens::NamedValueColor> {
    static constexpr std::array<std::pair<const char*, tweens::NamedValueColor>, 4> values{{
        {"_Color", tweens::NamedValueColor::_Color}, {"_SpecColor", tweens::NamedValueColor::_SpecColor},
        {"_Emission", tweens::NamedValueColor::_Emission}, {"_ReflectColor", tweens::NamedValueColor::_ReflectColor}}};
};
template <>
struct EnumNames<tweens::Space> {
    static constexpr std::array<std::pair<const char*, tweens::Space>, 2> values{{
        {"World", tweens::Space::World}, {"Self", tweens::Space::Self}}};
};
}  // namespace engine
