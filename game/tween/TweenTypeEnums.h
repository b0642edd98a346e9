/*
 * Defines three enums from macro lists, so that members, counts and name tables can't drift apart.
 * Each list takes a macro X and applies it to every member: one pass makes the enum, another the
 * count, and TweenTypeEnums.cpp makes the name pairs. The EnumNames specializations publish those
 * pairs to the field reader.
 */
#pragma once
// The two enums of BaseTweenType (reached as BaseTweenType::TypeOfAnimation and
// BaseTweenType::TypeOfArg) and Vintrel::DisplayType, declared apart so the argument record can use
// them without the entry record. Members in their stored order; scene data names them or gives
// the number.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.h"

// Position is the stored number: audioFrom is 0, moveTo 17, valueTo 36. Inserting or reordering
// members changes the meaning of data that gives numbers, so new ones belong at the end.
#define HALLPASS_TWEEN_ANIMATIONS(X)                                                                      \
    X(audioFrom) X(audioTo) X(audioUpdate) X(cameraFadeFrom) X(cameraFadeTo) X(colorFrom) X(colorTo)      \
    X(colorUpdate) X(fadeFrom) X(fadeTo) X(fadeUpdate) X(lookFrom) X(lookTo) X(lookUpdate) X(moveAdd)     \
    X(moveBy) X(moveFrom) X(moveTo) X(moveUpdate) X(punchPosition) X(punchRotation) X(punchScale)         \
    X(rotateAdd) X(rotateBy) X(rotateFrom) X(rotateTo) X(rotateUpdate) X(scaleAdd) X(scaleBy) X(scaleFrom) \
    X(scaleTo) X(scaleUpdate) X(shakePosition) X(shakeRotation) X(shakeScale) X(stab) X(valueTo)

// The names do more than label: ArgClassName builds a class name from them, so "time" leads to
// "Vintrel.Args_Time". Renaming a member here without its class suffix in ArgClasses.h breaks that
// lookup.
#define HALLPASS_TWEEN_ARG_KINDS(X)                                                                       \
    X(target) X(name) X(amountF) X(speed) X(fromF) X(from) X(fromVector2) X(fromColor) X(fromRect) X(toF) \
    X(to) X(toVector2) X(toColor) X(toRect) X(amountVector3) X(rotationVector3) X(rotationTransform)      \
    X(scaleVector3) X(scaleTransform) X(lookTarget) X(axis) X(position) X(path) X(x) X(y) X(z) X(lookTime) \
    X(lookAhead) X(space) X(color) X(r) X(g) X(b) X(a) X(alpha) X(namedColorValue) X(time) X(delay)        \
    X(audioSource) X(audioClip) X(volume) X(pitch) X(easeType) X(loopType) X(onStart) X(onStartTarget)    \
    X(onStartParams) X(onUpdate) X(onUpdateTarget) X(onUpdateParams) X(onComplete) X(onCompleteTarget)    \
    X(onCompleteParams) X(ignoreTimescale) X(includeChildren) X(orientToPath) X(moveToPath) X(isLocal)

// A member added here also needs a value field in BaseTweenArg, a name in ValueFieldName, and a
// case in both ReadValue and ValueOf.
#define HALLPASS_TWEEN_DISPLAY_TYPES(X)                                                                   \
    X(Int) X(Float) X(Double) X(String) X(Bool) X(Color) X(GameObject) X(Object) X(AudioSource)            \
    X(AudioClip) X(Vector3) X(Vector3Array) X(Vector2) X(Transform) X(TransformArray) X(Rect) X(EaseType) \
    X(LoopType) X(NameColorValue) X(Space)

#define HALLPASS_TWEEN_MEMBER(m) m,
// Each member adds one "+1" after a leading 0, so a list of three would expand to 0 +1 +1 +1,
// which is 3.
#define HALLPASS_TWEEN_COUNT(m) +1

namespace tween_enums {
enum class TypeOfAnimation : int32_t { HALLPASS_TWEEN_ANIMATIONS(HALLPASS_TWEEN_MEMBER) };
enum class TypeOfArg : int32_t { HALLPASS_TWEEN_ARG_KINDS(HALLPASS_TWEEN_MEMBER) };
// Comes to 37, and the two counts below to 58 and 20. They are one past the last valid number, so
// range checks use "less than".
inline constexpr int kAnimationCount = 0 HALLPASS_TWEEN_ANIMATIONS(HALLPASS_TWEEN_COUNT);
inline constexpr int kArgKindCount = 0 HALLPASS_TWEEN_ARG_KINDS(HALLPASS_TWEEN_COUNT);
}  // namespace tween_enums

namespace Vintrel {
enum class DisplayType : int32_t { HALLPASS_TWEEN_DISPLAY_TYPES(HALLPASS_TWEEN_MEMBER) };
inline constexpr int kDisplayTypeCount = 0 HALLPASS_TWEEN_DISPLAY_TYPES(HALLPASS_TWEEN_COUNT);
}  // namespace Vintrel

// Member names as written in code and data; nullptr for a number that names no member.
const char* TypeOfAnimationName(tween_enums::TypeOfAnimation type);
const char* TypeOfArgName(tween_enums::TypeOfArg type);
const char* DisplayTypeName(Vintrel::DisplayType type);

// These specializations have to be declared before any code makes use of EnumNames for the enum,
// which is why they sit beside the enums and not in the source file that defines the arrays.
template <>
struct engine::EnumNames<tween_enums::TypeOfAnimation> {
    static const std::array<std::pair<const char*, tween_enums::TypeOfAnimation>, tween_enums::kAnimationCount> values;
};
template <>
struct engine::EnumNames<tween_enums::TypeOfArg> {
    static const std::array<std::pair<const char*, tween_enums::TypeOfArg>, tween_enums::kArgKindCount> values;
};
template <>
struct engine::EnumNames<Vintrel::DisplayType> {
    static const std::array<std::pair<const char*, Vintrel::DisplayType>, Vintrel::kDisplayTypeCount> values;
};
