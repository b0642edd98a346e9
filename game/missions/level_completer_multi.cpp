/*
 * Picks the current mission out of its children and stands between the scene and that mission's
 * levelTransitions. Start1 reads the level from playerPrefz, activates the matching child and
 * starts it; trigger reports are then forwarded through currentMissionObject. Alongside the
 * mission's own chunk sequence it keeps a whole-mission defeat count, which can pass the mission
 * through a delayed invokePass. safeEnd stops both routes.
 */
#include "game/missions/level_completer_multi.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/missions/gameController.h"

struct level_completer_multiFields {
    static void Describe(engine::TypeBuilder<level_completer_multi>& type) {
        type.Field("bOPT_", &level_completer_multi::bOPT_)
            .Field("bOPT_Level", &level_completer_multi::bOPT_Level)
            .Field("currentMissionObject", &level_completer_multi::currentMissionObject)
            .Op("Start1", &level_completer_multi::Start1)
            .Op("Triggered", &level_completer_multi::Triggered)
            .Op("TriggeredForVehicle", &level_completer_multi::TriggeredForVehicle)
            .Op("safeEnd", &level_completer_multi::safeEnd)
            .Op("LastLevelDisable", &level_completer_multi::LastLevelDisable)
            .Op("oneEnemyDown", &level_completer_multi::oneEnemyDown)
            .Op("invokePass", &level_completer_multi::invokePass);
    }
};

HALLPASS_COMPONENT(level_completer_multi, "level_completer_multi") { level_completer_multiFields::Describe(type); }

void level_completer_multi::Awake() {
    // Writes the override into playerPrefz, so everything that reads the current level afterwards
    // sees it, not just this component.
    if (bOPT_) playerPrefz::setCurrentLevel(1, bOPT_Level);
    if (!instance) instance = this;
    else if (instance.get() != this)
        engine::Log::Debug("this G.O is violating singelton pattern : " + gameObject().name());
}

void level_completer_multi::Start1() {
    current_level = playerPrefz::getCurrentLevel(1);
    // Missions follow each other in one scene: the whole-mission count and its pass belong to the
    // mission starting now, not to one that ended before.
    once = false;
    enemyKilled = 0;
    // A pass scheduled by the previous mission could otherwise fire within its 3.5 s and, with
    // `once` just cleared, pass the new mission.
    CancelInvoke("invokePass");
    gameController* gc = gameController::instance.get();
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        if (current_level == 0 && gc) gc->ShowDirectionLine(false);
        if (i + 1 == current_level) {
            if (gc) gc->ShowDirectionLine(true);
            // With current level 3, the child at index 2 is activated and the others are switched
            // off. Activation comes before the mission's Start1, so its coroutines start on an
            // active object.
            child.SetActive(true);
            auto* mission = child.GetComponent<levelTransitions>();
            currentMissionObject = mission;
            if (!mission) {
                engine::Log::Error(child.transform().Path() + ": a mission object needs a levelTransitions");
                continue;
            }
            mission->Start1();
            // Has to follow Start1, which sets the index to chunk 0 that VehicleSpawn reads. For
            // later chunks NextChunk makes this call itself.
            mission->VehicleSpawn();
        } else {
            child.SetActive(false);
        }
    }
    if (current_level < 1 || current_level > transform().childCount())
        engine::Log::Error("level_completer_multi: there is no mission " + std::to_string(current_level) + " under " +
                           transform().Path());
}

// A null object is passed on as a null transform, which the mission ignores.
void level_completer_multi::Triggered(engine::GameObject* trigg) {
    if (auto* mission = currentMissionObject.get()) mission->Triggered(trigg ? &trigg->transform() : nullptr, false);
}

void level_completer_multi::TriggeredForVehicle(engine::GameObject* trigg) {
    if (auto* mission = currentMissionObject.get()) mission->Triggered(trigg ? &trigg->transform() : nullptr, true);
}

void level_completer_multi::safeEnd() {
    if (auto* mission = currentMissionObject.get()) mission->saferMethod();
    CancelInvoke("invokePass");
}

// Reads the level afresh instead of using current_level, so it follows a change made since Start1.
// It only deactivates; the current mission's child is left as it is.
void level_completer_multi::LastLevelDisable() {
    const int32_t level = playerPrefz::getCurrentLevel(1);
    for (int i = 0; i < transform().childCount(); ++i)
        if (i + 1 != level) transform().GetChild(i)->gameObject().SetActive(false);
}

void level_completer_multi::oneEnemyDown() {
    enemyKilled += 1;
    const levelTransitions* mission = currentMissionObject.get();
    // The target is read from the mission at each defeat: 10000 after its Start1, then whatever
    // its latest enemy chunk has set. enemyKilled here is not reset between chunks.
    if (mission && enemyKilled == mission->enemyTempCount) {
        engine::Log::Debug("situation");
        Invoke("invokePass", 3.5f);
    }
}

void level_completer_multi::invokePass() {
    if (once) return;
    once = true;
    engine::Log::Debug("level complete !");
    if (auto* gc = gameController::instance.get()) gc->LevelPassed_openWorld();
    engine::Log::Debug("next mission");
}
