/*
 * Computes eased values and converts the enums of the tweens to and from their names. Ease picks
 * the curve: most come from tweeny, while spring and punch are worked out here. The name functions
 * search the EnumNames tables from the front, so a table is the one place where a value and its
 * spelling are tied together.
 */
#include "packages/tweens/EaseType.h"

#include <cmath>
#include <numbers>

#include <tweeny/easing.h>

namespace engine {
// Both EaseTypeName and EaseTypeFromName read this table, so an ease type without a row has no
// name and cannot be found by one. The size is part of the type and must grow with a new row.
const std::array<std::pair<const char*, tweens::EaseType>, 33> EnumNames<tweens::EaseType>::values{{
    {"easeInQuad", tweens::EaseType::easeInQuad}, {"easeOutQuad", tweens::EaseType::easeOutQuad},
    {"easeInOutQuad", tweens::EaseType::easeInOutQuad}, {"easeInCubic", tweens::EaseType::easeInCubic},
    {"easeOutCubic", tweens::EaseType::easeOutCubic}, {"easeInOutCubic", tweens::EaseType::easeInOutCubic},
    {"easeInQuart", tweens::EaseType::easeInQuart}, {"easeOutQuart", tweens::EaseType::easeOutQuart},
    {"easeInOutQuart", tweens::EaseType::easeInOutQuart}, {"easeInQuint", tweens::EaseType::easeInQuint},
    {"easeOutQuint", tweens::EaseType::easeOutQuint}, {"easeInOutQuint", tweens::EaseType::easeInOutQuint},
    {"easeInSine", tweens::EaseType::easeInSine}, {"easeOutSine", tweens::EaseType::easeOutSine},
    {"easeInOutSine", tweens::EaseType::easeInOutSine}, {"easeInExpo", tweens::EaseType::easeInExpo},
    {"easeOutExpo", tweens::EaseType::easeOutExpo}, {"easeInOutExpo", tweens::EaseType::easeInOutExpo},
    {"easeInCirc", tweens::EaseType::easeInCirc}, {"easeOutCirc", tweens::EaseType::easeOutCirc},
    {"easeInOutCirc", tweens::EaseType::easeInOutCirc}, {"linear", tweens::EaseType::linear},
    {"spring", tweens::EaseType::spring}, {"easeInBounce", tweens::EaseType::easeInBounce},
    {"easeOutBounce", tweens::EaseType::easeOutBounce}, {"easeInOutBounce", tweens::EaseType::easeInOutBounce},
    {"easeInBack", tweens::EaseType::easeInBack}, {"easeOutBack", tweens::EaseType::easeOutBack},
    {"easeInOutBack", tweens::EaseType::easeInOutBack}, {"easeInElastic", tweens::EaseType::easeInElastic},
    {"easeOutElastic", tweens::EaseType::easeOutElastic}, {"easeInOutElastic", tweens::EaseType::easeInOutElastic},
    {"punch", tweens::EaseType::punch},
}};
}  // namespace engine

namespace tweens {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// tweeny has no spring: a damped wobble that settles on `end`.
float Spring(float start, float end, float t) {
    // Beyond t = 1 the base 1 - t would be negative, and std::pow of that with the exponent 2.2 is
    // NaN.
    t = std::clamp(t, 0.0f, 1.0f);
    // At t = 0 the factor is 0 and at t = 1 it is 1, and in between it may pass 1. At t = 0.5 it
    // is (0.721 * 0.218 + 0.5) * 1.6, about 1.05, so a move from 0 to 10 is already at 10.5 and
    // has to come back.
    const float wobble = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                         (1.0f + 1.2f * (1.0f - t));
    return start + (end - start) * wobble;
}

// tweeny has no punch either: a swing that dies away exponentially and is back at rest at t = 1.
float Punch(float amplitude, float t) {
    // The formula alone is not at rest at the end: at t = 1 it still gives about 0.0008 of the
    // amplitude.
    if (t <= 0 || t >= 1) return 0;
    constexpr float period = 0.3f;
    // One swing takes 0.3 of the whole time. With amplitude 10 the value is about 5.9 at t =
    // 0.075, then about -2.1 at t = 0.225.
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin(t * 2 * kPi / period);
}

}  // namespace

// t is the progress, 0 at the start and 1 at the end. It is not clamped for all curves alike:
// spring, punch and the guarded ends of the exponential curves deal with values outside that range
// here, the others get t as it is.
float Ease(EaseType type, float start, float end, float t) {
    using E = tweeny::easing;
    switch (type) {
        case EaseType::easeInQuad: return E::quadraticIn.run(t, start, end);
        case EaseType::easeOutQuad: return E::quadraticOut.run(t, start, end);
        case EaseType::easeInOutQuad: return E::quadraticInOut.run(t, start, end);
        case EaseType::easeInCubic: return E::cubicIn.run(t, start, end);
        case EaseType::easeOutCubic: return E::cubicOut.run(t, start, end);
        case EaseType::easeInOutCubic: return E::cubicInOut.run(t, start, end);
        case EaseType::easeInQuart: return E::quarticIn.run(t, start, end);
        case EaseType::easeOutQuart: return E::quarticOut.run(t, start, end);
        case EaseType::easeInOutQuart: return E::quarticInOut.run(t, start, end);
        case EaseType::easeInQuint: return E::quinticIn.run(t, start, end);
        case EaseType::easeOutQuint: return E::quinticOut.run(t, start, end);
        case EaseType::easeInOutQuint: return E::quinticInOut.run(t, start, end);
        case EaseType::easeInSine: return E::sinusoidalIn.run(t, start, end);
        case EaseType::easeOutSine: return E::sinusoidalOut.run(t, start, end);
        case EaseType::easeInOutSine: return E::sinusoidalInOut.run(t, start, end);
        // tweeny's exponential curves stop short of their ends (2^-10); callers expect exact ends.
        case EaseType::easeInExpo: return t <= 0 ? start : E::exponentialIn.run(t, start, end);
        // From 0 to 100 the bare curve would end at 100 * (1 - 2^-10), about 99.9.
        case EaseType::easeOutExpo: return t >= 1 ? end : E::exponentialOut.run(t, start, end);
        // This curve needs both guards, since it falls short at either end.
        case EaseType::easeInOutExpo:
            return t <= 0 ? start : t >= 1 ? end : E::exponentialInOut.run(t, start, end);
        case EaseType::easeInCirc: return E::circularIn.run(t, start, end);
        case EaseType::easeOutCirc: return E::circularOut.run(t, start, end);
        case EaseType::easeInOutCirc: return E::circularInOut.run(t, start, end);
        case EaseType::linear: return E::linear.run(t, start, end);
        case EaseType::spring: return Spring(start, end, t);
        case EaseType::easeInBounce: return E::bounceIn.run(t, start, end);
        case EaseType::easeOutBounce: return E::bounceOut.run(t, start, end);
        case EaseType::easeInOutBounce: return E::bounceInOut.run(t, start, end);
        case EaseType::easeInBack: return E::backIn.run(t, start, end);
        case EaseType::easeOutBack: return E::backOut.run(t, start, end);
        case EaseType::easeInOutBack: return E::backInOut.run(t, start, end);
        case EaseType::easeInElastic: return E::elasticIn.run(t, start, end);
        case EaseType::easeOutElastic: return E::elasticOut.run(t, start, end);
        case EaseType::easeInOutElastic: return E::elasticInOut.run(t, start, end);
        // `start` plays no part: the result is an offset that swings around 0 with `end` as its
        // amplitude, not a value on the way from start to end. A caller has to add it to the
        // resting value.
        case EaseType::punch: return Punch(end, t);
    }
    // Reached only by a number that is no enumerator, such as one cast from an integer; it moves
    // linearly.
    return E::linear.run(t, start, end);
}

const char* EaseTypeName(EaseType type) {
    for (const auto& [name, value] : engine::EnumNames<EaseType>::values)
        if (value == type) return name;
    return "?";
}

// The match is exact, case included: "easeInQuad" is found, "easeinquad" gives nullopt.
std::optional<EaseType> EaseTypeFromName(std::string_view name) {
    for (const auto& [n, value] : engine::EnumNames<EaseType>::values)
        if (name == n) return value;
    return std::nullopt;
}

const char* LoopTypeName(LoopType type) {
    for (const auto& [name, value] : engine::EnumNames<LoopType>::values)
        if (value == type) return name;
    return "?";
}

std::optional<LoopType> LoopTypeFromName(std::string_view name) {
    for (const auto& [n, value] : engine::EnumNames<LoopType>::values)
        if (name == n) return value;
    return std::nullopt;
}

// An unknown name gives nullopt and not a default, so the caller can tell it from a real value.
std::optional<NamedValueColor> NamedValueColorFromName(std::string_view name) {
    for (const auto& [n, value] : engine::EnumNames<NamedValueColor>::values)
        if (name == n) return value;
    return std::nullopt;
}

}  // namespace tweens
