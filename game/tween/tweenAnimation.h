#pragma once
// Tweens described as data: a list of entries, each an animation type of the tween library and
// its arguments, started when the component is enabled or first updated (as set), or by
// tweenStart from an event. Disabling can stop every tween on the object.
//
//   {"type": "tweenAnimation", "fields": {"playOnStart": true, "tweenDatas": [
//      {"tweenName": "bob", "tweenType": "moveTo", "allArgs": [
//         {"typeOfArg": "target", "gameObjectValue": "Gallery/Bob"},
//         {"typeOfArg": "position", "vector3Value": [0, 2, 0]},
//         {"typeOfArg": "time", "floatValue": 2},
//         {"typeOfArg": "easeType", "easeTypeValue": "easeInOutSine"},
//         {"typeOfArg": "loopType", "loopTypeValue": "pingPong"}]}]}}
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "game/tween/BaseTweenTypeC.h"
#include "packages/tweens/Args.h"

class tweenAnimation : public engine::Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    std::vector<BaseTweenTypeC> tweenDatas;  // played in list order
    bool playOnEnable = false;               // start every entry each time the component is enabled
    bool playOnStart = false;                // start every entry when first updated
    bool stopTweensOnDisable = false;        // stop every tween on this object when disabled
    engine::SpritePtr cameraFadeTex;         // kept for the data; camera fades never animate
    int cameraFadeDepth = 0;

    // --- operations ---------------------------------------------------------------------------
    // Starts every entry now: its arguments become a table, the first argument's object is the
    // target (and leaves the table), and the library operation of the entry's type gets both.
    void tweenStart();

    // The table an entry's arguments make, in their order, each value of its chosen kind; an
    // argument of any other kind adds nothing. False (with an error line) when two give one key.
    static bool BuildArgs(const BaseTweenTypeC& entry, tweens::Args& out, std::string* duplicate = nullptr);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
