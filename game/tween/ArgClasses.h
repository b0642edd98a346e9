#pragma once
// The 48 argument classes (Vintrel::Args_Time, Vintrel::Args_OnCompleteTarget, ...), one per
// argument kind except fromF, fromVector2, fromColor, fromRect, toF, toVector2, toColor, toRect,
// rotationTransform and scaleTransform. Each only fills in the first five fields of BaseTweenArg;
// the table in ArgClasses.cpp gives every class its kind and accepted value kinds, and the names
// and labels follow from the kind's name.
#include <memory>
#include <string>
#include <string_view>

#include "game/tween/BaseTweenArg.h"

// Class suffix, argument kind, accepted value kinds (a group of ArgClasses.cpp).
#define HALLPASS_TWEEN_ARG_CLASSES(ENTRY)                                                                   \
    ENTRY(Target, target, kObjectOnly) ENTRY(Name, name, kText) ENTRY(AmountF, amountF, kNumber)                     \
    ENTRY(Speed, speed, kNumber) ENTRY(From, from, kValue) ENTRY(To, to, kValue) ENTRY(AmountVector3, amountVector3, kVector) \
    ENTRY(RotationVector3, rotationVector3, kPlace) ENTRY(ScaleVector3, scaleVector3, kPlace)                    \
    ENTRY(LookTarget, lookTarget, kPlace) ENTRY(Axis, axis, kText) ENTRY(Position, position, kPlace)                 \
    ENTRY(Path, path, kPath) ENTRY(X, x, kNumber) ENTRY(Y, y, kNumber) ENTRY(Z, z, kNumber) ENTRY(LookTime, lookTime, kNumber) \
    ENTRY(LookAhead, lookAhead, kNumber) ENTRY(Space, space, kSpace) ENTRY(Color, color, kColor) ENTRY(R, r, kNumber)     \
    ENTRY(G, g, kNumber) ENTRY(B, b, kNumber) ENTRY(A, a, kNumber) ENTRY(Alpha, alpha, kFloatOnly)                       \
    ENTRY(NamedColorValue, namedColorValue, kNamedColor) ENTRY(Time, time, kNumber) ENTRY(Delay, delay, kNumber)     \
    ENTRY(AudioSource, audioSource, kAudioSource) ENTRY(AudioClip, audioClip, kAudioClip)                        \
    ENTRY(Volume, volume, kNumber) ENTRY(Pitch, pitch, kNumber) ENTRY(EaseType, easeType, kEase)                     \
    ENTRY(LoopType, loopType, kLoop) ENTRY(OnStart, onStart, kText) ENTRY(OnStartTarget, onStartTarget, kObjectOnly) \
    ENTRY(OnStartParams, onStartParams, kParams) ENTRY(OnUpdate, onUpdate, kText)                                \
    ENTRY(OnUpdateTarget, onUpdateTarget, kObjectOnly) ENTRY(OnUpdateParams, onUpdateParams, kParams)            \
    ENTRY(OnComplete, onComplete, kText) ENTRY(OnCompleteTarget, onCompleteTarget, kObjectOnly)                  \
    ENTRY(OnCompleteParams, onCompleteParams, kParams) ENTRY(IgnoreTimescale, ignoreTimescale, kFlag)            \
    ENTRY(IncludeChildren, includeChildren, kFlag) ENTRY(OrientToPath, orientToPath, kFlag)                      \
    ENTRY(MoveToPath, moveToPath, kFlag) ENTRY(IsLocal, isLocal, kFlag)

namespace Vintrel {

#define HALLPASS_TWEEN_DECLARE_ARG(Suffix, kind, group) \
    class Args_##Suffix : public BaseTweenArg {        \
    public:                                            \
        Args_##Suffix();                               \
    };
HALLPASS_TWEEN_ARG_CLASSES(HALLPASS_TWEEN_DECLARE_ARG)
#undef HALLPASS_TWEEN_DECLARE_ARG

// A fresh argument of the class with this full name ("Vintrel.Args_Time"); nullptr when there is
// no such class.
std::unique_ptr<BaseTweenArg> CreateArgByClassName(std::string_view fullName);
// The full class name that belongs to an argument kind: "Vintrel.Args_" and the kind's name with
// its first letter in upper case. Kinds without a class get a name no class has.
std::string ArgClassName(tween_enums::TypeOfArg kind);
// The argument of `kind`, or nullptr (with an error line) for the ten kinds that have no class.
std::unique_ptr<BaseTweenArg> CreateArg(tween_enums::TypeOfArg kind);

// How the classes name themselves, from the kind's name.
std::string ArgNameOf(tween_enums::TypeOfArg kind);
std::string ArgDisplayNameOf(tween_enums::TypeOfArg kind);

}  // namespace Vintrel
