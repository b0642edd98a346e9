#pragma once
// The scene's missions: child n - 1 is mission n (a levelTransitions). Starting activates the
// current mission alone and runs its first chunk; trigger reports of the player go to it.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/SingletonRef.h"
#include "game/missions/levelTransitions.h"

class level_completer_multi : public engine::Component {
public:
    // The first completer of the scene; a second one says so and stays unregistered.
    static inline SingletonRef<level_completer_multi> instance;

    bool bOPT_ = false;      // a designer's override of the current level...
    int32_t bOPT_Level = 0;  // ...to this mission number
    engine::Ref<levelTransitions> currentMissionObject;  // the mission in play

    void Awake() override;

    // Activates the current mission ("CURRENTLEVEL1") and starts its first chunk.
    void Start1();
    void Triggered(engine::GameObject* trigg);
    void TriggeredForVehicle(engine::GameObject* trigg);
    // The failed mission's triggers and goal decorations go away.
    void safeEnd();
    // Every mission but the current one is deactivated.
    void LastLevelDisable();
    // A defeat counted against the whole mission; enough of them pass it 3.5 s later, once.
    void oneEnemyDown();

private:
    friend struct level_completer_multiFields;
    void invokePass();

    int32_t current_level = 0;
    int32_t enemyKilled = 0;
    bool once = false;
};
