// The 48 argument classes against the rules they follow: name, key, label, accepted kinds and the
// default kind, one row per class; and GetArg for every member of TypeOfArg.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "game/tween/ArgClasses.h"
#include "game/tween/BaseTweenType.h"
#include "game/tween/BaseTweenTypeC.h"

namespace tween_test {
namespace {

using Vintrel::DisplayType;
using Kinds = std::vector<DisplayType>;
using D = DisplayType;
using A = tween_enums::TypeOfArg;

// One row holds everything that is expected of an argument class. Several classes may share a key:
// amountF and amountVector3 both use "amount" and differ in class name and accepted kinds.
struct Row {
    A kind;
    const char* className;
    const char* argName;
    const char* displayName;
    // The order matters: the first kind is also the one a new argument starts with.
    Kinds allowed;
};

// The shared lists must stay above the table. Objects at namespace scope in one file are
// initialized from top to bottom, and the rows copy these lists while the table is being built.
// Float comes first, so it is the default kind of the number group.
const Kinds kNumber{D::Float, D::Double};
// This is the widest group, used by "from" and "to", since a value tween can run between numbers,
// vectors, colors or rectangles.
const Kinds kValue{D::Float, D::Double, D::Vector3, D::Vector2, D::Color, D::Rect};
// A place can be given as coordinates or taken from a transform, with coordinates as the default.
const Kinds kPlace{D::Vector3, D::Transform};

// The class name keeps the member's full name, while key and label drop a type suffix:
// rotationVector3 has the class "Vintrel.Args_RotationVector3" but the key "rotation". Keys are
// all lower case, labels are split into words. For the enum arguments that also accept a string,
// the enum kind stands first and is the default.
const Row kRows[] = {
    {A::a, "Vintrel.Args_A", "a", "A", kNumber},
    {A::amountF, "Vintrel.Args_AmountF", "amount", "Amount", kNumber},
    {A::b, "Vintrel.Args_B", "b", "B", kNumber},
    {A::delay, "Vintrel.Args_Delay", "delay", "Delay", kNumber},
    {A::g, "Vintrel.Args_G", "g", "G", kNumber},
    {A::lookAhead, "Vintrel.Args_LookAhead", "lookahead", "Look Ahead", kNumber},
    {A::lookTime, "Vintrel.Args_LookTime", "looktime", "Look Time", kNumber},
    {A::pitch, "Vintrel.Args_Pitch", "pitch", "Pitch", kNumber},
    {A::r, "Vintrel.Args_R", "r", "R", kNumber},
    {A::speed, "Vintrel.Args_Speed", "speed", "Speed", kNumber},
    {A::time, "Vintrel.Args_Time", "time", "Time", kNumber},
    {A::volume, "Vintrel.Args_Volume", "volume", "Volume", kNumber},
    {A::x, "Vintrel.Args_X", "x", "X", kNumber},
    {A::y, "Vintrel.Args_Y", "y", "Y", kNumber},
    {A::z, "Vintrel.Args_Z", "z", "Z", kNumber},
    {A::alpha, "Vintrel.Args_Alpha", "alpha", "Alpha", {D::Float}},
    {A::from, "Vintrel.Args_From", "from", "From", kValue},
    {A::to, "Vintrel.Args_To", "to", "To", kValue},
    {A::amountVector3, "Vintrel.Args_AmountVector3", "amount", "Amount", {D::Vector3}},
    {A::lookTarget, "Vintrel.Args_LookTarget", "looktarget", "Look Target", kPlace},
    {A::position, "Vintrel.Args_Position", "position", "Position", kPlace},
    {A::rotationVector3, "Vintrel.Args_RotationVector3", "rotation", "Rotation", kPlace},
    {A::scaleVector3, "Vintrel.Args_ScaleVector3", "scale", "Scale", kPlace},
    {A::path, "Vintrel.Args_Path", "path", "Path", {D::Vector3Array, D::TransformArray}},
    {A::axis, "Vintrel.Args_Axis", "axis", "Axis", {D::String}},
    {A::name, "Vintrel.Args_Name", "name", "Name", {D::String}},
    {A::onComplete, "Vintrel.Args_OnComplete", "oncomplete", "On Complete", {D::String}},
    {A::onStart, "Vintrel.Args_OnStart", "onstart", "On Start", {D::String}},
    {A::onUpdate, "Vintrel.Args_OnUpdate", "onupdate", "On Update", {D::String}},
    {A::onCompleteParams, "Vintrel.Args_OnCompleteParams", "oncompleteparams", "On Complete Params", {D::Object}},
    {A::onStartParams, "Vintrel.Args_OnStartParams", "onstartparams", "On Start Params", {D::Object}},
    {A::onUpdateParams, "Vintrel.Args_OnUpdateParams", "onupdateparams", "On Update Params", {D::Object}},
    {A::onCompleteTarget, "Vintrel.Args_OnCompleteTarget", "oncompletetarget", "On Complete Target", {D::GameObject}},
    {A::onStartTarget, "Vintrel.Args_OnStartTarget", "onstarttarget", "On Start Target", {D::GameObject}},
    {A::onUpdateTarget, "Vintrel.Args_OnUpdateTarget", "onupdatetarget", "On Update Target", {D::GameObject}},
    {A::target, "Vintrel.Args_Target", "target", "Target", {D::GameObject}},
    {A::ignoreTimescale, "Vintrel.Args_IgnoreTimescale", "ignoretimescale", "Ignore Timescale", {D::Bool}},
    {A::includeChildren, "Vintrel.Args_IncludeChildren", "includechildren", "Include Children", {D::Bool}},
    {A::isLocal, "Vintrel.Args_IsLocal", "islocal", "Is Local", {D::Bool}},
    {A::moveToPath, "Vintrel.Args_MoveToPath", "movetopath", "Move To Path", {D::Bool}},
    {A::orientToPath, "Vintrel.Args_OrientToPath", "orienttopath", "Orient To Path", {D::Bool}},
    {A::color, "Vintrel.Args_Color", "color", "Color", {D::Color}},
    {A::audioSource, "Vintrel.Args_AudioSource", "audiosource", "Audio Source", {D::AudioSource}},
    {A::audioClip, "Vintrel.Args_AudioClip", "audioclip", "Audio Clip", {D::AudioClip}},
    {A::easeType, "Vintrel.Args_EaseType", "easetype", "Ease Type", {D::EaseType, D::String}},
    {A::loopType, "Vintrel.Args_LoopType", "looptype", "Loop Type", {D::LoopType, D::String}},
    {A::namedColorValue, "Vintrel.Args_NamedColorValue", "namedcolorvalue", "Named Color Value",
     {D::NameColorValue, D::String}},
    {A::space, "Vintrel.Args_Space", "space", "Space", {D::Space}},
};

TEST(ArgClasses, EachClassNamesItselfAndAcceptsTheKindsOfItsGroup) {
    // The count is fixed so that a row cannot be dropped unnoticed.
    ASSERT_EQ(std::size(kRows), 48u);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.className);
        // The class is created from its name as text, so the row's class name is checked by the
        // lookup itself; a misspelled or unregistered name gives null and ends the test at the
        // assertion.
        auto arg = Vintrel::CreateArgByClassName(row.className);
        ASSERT_NE(arg, nullptr);
        EXPECT_EQ(arg->typeOfArg, row.kind);
        EXPECT_EQ(arg->argName, row.argName);
        EXPECT_EQ(arg->argDisplayName, row.displayName);
        // The lists are compared element by element, so the same kinds in another order fail.
        EXPECT_EQ(arg->allowedDisplayTypes, row.allowed);
        // The starting kind must be the first accepted one, for example Float for "delay" and
        // EaseType for "easetype".
        EXPECT_EQ(arg->typeOfDisplay, row.allowed.front());
    }
}

// GetArg finds the class by "Vintrel.Args_" and the member's name; ten members have none.
TEST(ArgClasses, GetArgMakesTheClassOfEveryMemberThatHasOne) {
    // These are the type-specific variants of from and to and the transform variants of rotation
    // and scale. Their classless state is expected behavior, so giving one of them a class means
    // moving it from here into the table.
    const std::set<A> withoutClass{A::fromF,  A::fromVector2, A::fromColor,         A::fromRect,      A::toF,
                                   A::toVector2, A::toColor,  A::toRect, A::rotationTransform, A::scaleTransform};
    // The set shows that the table and the list above split the enum without overlap or gap: 58
    // members less these 10 leaves 48, the number of rows, so no row can repeat a member.
    std::set<A> inTable;
    for (const Row& row : kRows) inTable.insert(row.kind);
    BaseTweenType asset;
    BaseTweenTypeC entry;
    // The loop turns 0 to 57 into members by casting, which relies on the enum being numbered
    // without gaps.
    for (int m = 0; m < tween_enums::kArgKindCount; ++m) {
        const auto kind = static_cast<A>(m);
        SCOPED_TRACE(TypeOfArgName(kind));
        // The log is cleared for each member, so the error looked for below was logged for this
        // one and not for an earlier member.
        engine::Log::Clear();
        // Both owners of arguments, the asset and the entry, are asked for the same kind and have
        // to agree, whether the result is an argument or null.
        auto fromAsset = asset.GetArg(kind);
        auto fromEntry = entry.GetArg(kind);
        if (withoutClass.count(kind)) {
            EXPECT_EQ(fromAsset, nullptr);
            EXPECT_EQ(fromEntry, nullptr);
            // The error names the class that was looked for, so a member without a class can be
            // traced from the log.
            EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no argument class " + Vintrel::ArgClassName(kind)));
            EXPECT_EQ(inTable.count(kind), 0u);
        } else {
            ASSERT_NE(fromAsset, nullptr);
            ASSERT_NE(fromEntry, nullptr);
            EXPECT_EQ(fromAsset->typeOfArg, kind);
            EXPECT_EQ(fromEntry->argName, fromAsset->argName);
            EXPECT_EQ(inTable.count(kind), 1u);
        }
    }
    // The rule is the prefix "Vintrel.Args_" plus the member's name with its first letter in upper
    // case. It is applied even where no class exists, as fromF shows.
    EXPECT_EQ(Vintrel::ArgClassName(A::onCompleteTarget), "Vintrel.Args_OnCompleteTarget");
    EXPECT_EQ(Vintrel::ArgClassName(A::fromF), "Vintrel.Args_FromF");
}

// The numbers are fixed because they are stored: inserting or reordering a member would make
// existing data mean something else. The counts together with the last members, such as valueTo at
// 36 of 37 and isLocal at 57 of 58, catch an added or removed member, and the ones further inside
// catch a shift in the middle.
TEST(TweenEnums, MembersKeepTheirStoredNumbers) {
    using T = tween_enums::TypeOfAnimation;
    EXPECT_EQ(tween_enums::kAnimationCount, 37);
    EXPECT_EQ(tween_enums::kArgKindCount, 58);
    EXPECT_EQ(Vintrel::kDisplayTypeCount, 20);
    EXPECT_EQ(static_cast<int>(T::cameraFadeFrom), 3);
    EXPECT_EQ(static_cast<int>(T::moveTo), 17);
    EXPECT_EQ(static_cast<int>(T::valueTo), 36);
    EXPECT_EQ(static_cast<int>(A::isLocal), 57);
    EXPECT_EQ(static_cast<int>(A::easeType), 42);
    EXPECT_EQ(static_cast<int>(D::Space), 19);
    EXPECT_EQ(static_cast<int>(D::NameColorValue), 18);
}

}  // namespace
}  // namespace tween_test
