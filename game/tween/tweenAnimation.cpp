/*
 * Plays a list of tween entries through iTween. The enable and start hooks each check their own
 * flag and call tweenStart, so with both set the list is started from both. For each entry,
 * BuildArgs collects the arguments into a table by way of ValueOf, and tweenStart splits off the
 * target and hands the rest to Run. An entry that can't be played is logged and skipped, and the
 * ones after it still run.
 */
#include "game/tween/tweenAnimation.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "packages/tweens/iTween.h"

namespace {

using Vintrel::BaseTweenArg;
using Vintrel::DisplayType;

// The value an argument hands on, of its chosen kind; nothing for a kind outside the list.
std::optional<tweens::ArgValue> ValueOf(const BaseTweenArg& a) {
    // A display type without a case here falls through to nullopt, and BuildArgs then drops the
    // argument without a message.
    switch (a.typeOfDisplay) {
        case DisplayType::Int: return a.intValue;
        case DisplayType::Float: return a.floatValue;
        case DisplayType::Double: return a.doubleValue;
        case DisplayType::String: return a.stringValue;
        case DisplayType::Bool: return a.boolValue;
        case DisplayType::Color: return a.colorValue;
        case DisplayType::GameObject: return a.gameObjectValue;
        // Both this field and gameObjectValue are ObjectRefs; the wrapping hands this one on as an
        // engine::Value, so the two kinds stay distinct types.
        case DisplayType::Object: return engine::Value(a.objectValue);
        case DisplayType::AudioSource: return a.audioSourceValue;
        case DisplayType::AudioClip: return a.audioClipValue;
        case DisplayType::Vector3: return a.vector3Value;
        case DisplayType::Vector3Array: return a.vector3ArrayValue;
        case DisplayType::Vector2: return a.vector2Value;
        case DisplayType::Transform: return a.transformValue;
        case DisplayType::TransformArray: return a.transformArrayValue;
        case DisplayType::Rect: return a.rectValue;
        case DisplayType::EaseType: return a.easeTypeValue;
        case DisplayType::LoopType: return a.loopTypeValue;
        case DisplayType::NameColorValue: return a.namedValueColorValue;
        case DisplayType::Space: return a.spaceValue;
    }
    return std::nullopt;
}

}  // namespace

// Adds to `out` without clearing it, so keys already there count as duplicates too. On failure
// `out` keeps what was added before: keys a, b, a leave a and b in it, and `duplicate`, if given,
// receives "a". The caller does the logging.
bool tweenAnimation::BuildArgs(const BaseTweenTypeC& entry, tweens::Args& out, std::string* duplicate) {
    for (const BaseTweenArg& a : entry.allArgs) {
        auto value = ValueOf(a);
        if (!value) continue;
        if (out.Has(a.argName)) {
            if (duplicate) *duplicate = a.argName;
            return false;
        }
        out.Set(a.argName, std::move(*value));
    }
    return true;
}

void tweenAnimation::tweenStart() {
    for (size_t i = 0; i < tweenDatas.size(); ++i) {
        const BaseTweenTypeC& entry = tweenDatas[i];
        const char* type = TypeOfAnimationName(entry.tweenType);
        const std::string which = "tweenAnimation on '" + gameObject().name() + "': entry " + std::to_string(i) +
                                  (entry.tweenName.empty() ? "" : " (\"" + entry.tweenName + "\")");
        // Checked before anything else because Run takes the operation by this name.
        if (!type) {
            engine::Log::Error(which + " has animation type " + std::to_string(static_cast<int>(entry.tweenType)) +
                               ", which names none; skipped");
            continue;
        }
        tweens::Args table;
        std::string duplicate;
        if (!BuildArgs(entry, table, &duplicate)) {
            engine::Log::Error(which + " gives \"" + duplicate + "\" twice; skipped");
            continue;
        }
        if (entry.tweenType == BaseTweenType::TypeOfAnimation::cameraFadeFrom || entry.tweenType == BaseTweenType::TypeOfAnimation::cameraFadeTo) {
            engine::Log::Error(
                "iTween has stopped supporting this feature. If you are using an older version if iTween, uncomment "
                "this section.");
            continue;
        }
        // An empty list passes BuildArgs with an empty table, so it has to be caught here, before
        // front() is called on it.
        if (entry.allArgs.empty()) {
            engine::Log::Error(which + " has no arguments, so no target object; skipped");
            continue;
        }
        // The target is taken by position, not by its kind, so the target argument must come first
        // in allArgs.
        const BaseTweenArg& first = entry.allArgs.front();
        // The object goes to Run as a parameter of its own. For an entry with target, position,
        // time, easeType and loopType, the table goes from five keys to four.
        table.Remove(first.argName);
        tweens::iTween::Run(type, first.gameObjectValue.get(), table);
    }
}

void tweenAnimation::OnEnable() {
    if (playOnEnable) tweenStart();
}

void tweenAnimation::Start() {
    if (playOnStart) tweenStart();
}

void tweenAnimation::OnDisable() {
    // The object passed is the one this component sits on, not the targets named in tweenDatas.
    if (stopTweensOnDisable) tweens::iTween::Stop(&gameObject());
}

HALLPASS_COMPONENT(tweenAnimation, "tweenAnimation") {
    // These strings are the names scene data and events use, so they must stay as they are when a
    // member is renamed.
    type.Field("tweenDatas", &tweenAnimation::tweenDatas)
        .Field("playOnEnable", &tweenAnimation::playOnEnable)
        .Field("playOnStart", &tweenAnimation::playOnStart)
        .Field("stopTweensOnDisable", &tweenAnimation::stopTweensOnDisable)
        .Field("cameraFadeTex", &tweenAnimation::cameraFadeTex)
        .Field("cameraFadeDepth", &tweenAnimation::cameraFadeDepth)
        .Op("tweenStart", &tweenAnimation::tweenStart);
}
