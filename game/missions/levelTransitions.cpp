/*
 * Runs a mission as a sequence of chunks. Start1 copies levelC into currentLevelData, resets the
 * counters and sets up chunk 0. From then on oneEnemyDown, Triggered or an empty enemy count
 * starts the NextChunk coroutine, which raises the index, waits and sets up the following chunk.
 * When the index runs past the last chunk, NextChunk reports the pass to gameController. The
 * methods share currentLevelChunk, currentTransformTrigger and the enemyKilled/enemyTempCount
 * pair, so Start1 has to run before reports mean anything.
 */
#include "game/missions/levelTransitions.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/render/renderers.h"
#include "game/core/playerPrefz.h"
#include "game/missions/gameController.h"
#include "game/missions/particlesManager.h"
#include "game/services/CrossPromoClientController.h"
#include "packages/character/HealthController.h"
#include "packages/minimap/MapItem.h"

// EnemyKilled schedules DealyForActive by its string name, so the name registered here and the one
// passed to Invoke have to match.
struct levelTransitionsFields {
    static void Describe(engine::TypeBuilder<levelTransitions>& type) {
        type.Field("levelC", &levelTransitions::levelC)
            .Field("currentLevelChunk", &levelTransitions::currentLevelChunk)
            .Field("enemyTempCount", &levelTransitions::enemyTempCount)
            .Field("totalNumberEnemies", &levelTransitions::totalNumberEnemies)
            .Op("Start1", &levelTransitions::Start1)
            .Op("oneEnemyDown", &levelTransitions::oneEnemyDown)
            .Op("EnemyKilled", &levelTransitions::EnemyKilled)
            .Op("VehicleSpawn", &levelTransitions::VehicleSpawn)
            .Op("ThirdPersonController", &levelTransitions::ThirdPersonController)
            .Op("triggerOng", &levelTransitions::triggerOng)
            .Op("triggerOffg", &levelTransitions::triggerOffg)
            .Op("saferMethod", &levelTransitions::saferMethod)
            .Op("DealyForActive", &levelTransitions::DealyForActive);
    }
};

HALLPASS_COMPONENT(levelTransitions, "levelTransitions") { levelTransitionsFields::Describe(type); }

namespace {

using Rule = missionOption::enum_options;

void ShowDirectionLine(bool shown) {
    if (auto* gc = gameController::instance.get()) gc->ShowDirectionLine(shown);
}

// Matches a lower-case prefix only: "zee_goal" passes, "Azee" does not, because rfind with
// position 0 can match nowhere but at the start.
bool StartsWithZee(const engine::GameObject& o) { return o.name().rfind("zee", 0) == 0; }

void HideGoalEffects() {
    if (auto* effects = particlesManager::instance.get()) {
        effects->disableTrParticles();
        effects->hideMarker1();
    }
}

}  // namespace

void levelTransitions::Awake() {
    if (!instance) instance = this;
    else if (instance.get() != this)
        engine::Log::Debug("this G.O is violating singelton pattern : " + gameObject().name());
}

// Only logs what is wrong with the scene data; the mission starts regardless. It reads levelC, not
// the running copy.
void levelTransitions::ValidateChunks() {
    for (size_t i = 0; i < levelC.levelChunks.size(); ++i) {
        const missionOption& chunk = levelC.levelChunks[i];
        const std::string where = transform().Path() + ": chunk " + std::to_string(i);
        if (!missionOption::Known(chunk.enum_v))
            engine::Log::Error(where + " has the unknown rule " + std::to_string(static_cast<int32_t>(chunk.enum_v)) +
                               "; nothing but a mission script can end it");
        else if (chunk.enum_v == Rule::trigger && !chunk.Trigger)
            engine::Log::Error(where + " waits for a trigger but names none; nothing but a mission script can end it");
        else if (chunk.enum_v == Rule::enemyCountInTransformOpt && !chunk.enemyParent)
            engine::Log::Error(where + " counts the enemies of a parent but names none; it ends at once");
    }
    if (levelC.levelChunks.empty()) engine::Log::Error(transform().Path() + ": a mission needs at least one chunk");
}

// Being one past the end is a normal state: with 3 chunks, index 3 gives nullptr, which NextChunk
// takes as the end of the mission. The pointer leads into currentLevelData, which Start1
// overwrites, so don't keep it across a restart.
const missionOption* levelTransitions::ActiveChunk() const {
    if (currentLevelChunk < 0 || currentLevelChunk >= static_cast<int32_t>(currentLevelData.levelChunks.size()))
        return nullptr;
    return &currentLevelData.levelChunks[static_cast<size_t>(currentLevelChunk)];
}

// Counts direct children only. A child without a HealthController counts as standing, and a null
// parent counts as no enemies. With 4 children of which one is dead, the target becomes 3.
void levelTransitions::CountEnemies(const engine::Transform* parent) {
    enemyKilled = 0;
    // Only the enemies still standing: a retry in the same scene finds some already dead, and the
    // dead never raise their death again.
    int32_t standing = 0;
    if (parent) {
        for (engine::Transform* child : parent->children()) {
            auto* health = child->gameObject().GetComponent<character::HealthController>();
            if (!health || !health->isDead()) ++standing;
        }
    }
    enemyTempCount = standing;
    if (standing == 0) {
        engine::Log::Debug("situation");
        // Pushes the counter far below the target of 0, so that a late defeat report gives -99 and
        // does not start NextChunk a second time.
        enemyKilled = -100;
        StartCoroutine(NextChunk());
    }
}

// Can be called again for a retry, so each piece of run state is reset here. StopAllCoroutines has
// to come before CountEnemies, which may itself start NextChunk when no enemy stands; the other
// order would cancel that step.
void levelTransitions::Start1() {
    if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
    enemiesKilled = 0;
    current = 0;
    // A target out of reach until CountEnemies sets a real one, so stray defeats during an opening
    // trigger chunk don't end it.
    enemyTempCount = 10000;
    enemyKilled = 0;
    currentLevelChunk = 0;
    current = playerPrefz::getCurrentLevel(1);
    currentTransformTrigger = nullptr;
    currentLevelData = levelC;
    ValidateChunks();
    // A new run of the mission: whatever an earlier run left pending is dropped.
    StopAllCoroutines();
    const missionOption* first = ActiveChunk();
    if (!first) return;
    // For chunk 0 the enemies are counted before the starters run; NextChunk does it the other way
    // round, so there the starters can still change who is counted.
    if (first->enum_v == Rule::enemyCount) CountEnemies(&transform());
    else if (first->enum_v == Rule::enemyCountInTransformOpt) CountEnemies(first->enemyParent.get());
    first->starters.Invoke();
    if (first->enum_v == Rule::trigger) {
        currentTransformTrigger = first->Trigger;
        triggerOng();
    }
}

// Without a vehiclePoint the vehicle stays where it is, but the controls are still hidden when the
// player is on foot.
void levelTransitions::VehicleSpawn() {
    gameController* gc = gameController::instance.get();
    const missionOption* chunk = ActiveChunk();
    if (gc && chunk && chunk->vehiclePoint) {
        if (engine::GameObject* vehicle = gc->currentVehicle.get()) {
            vehicle->transform().SetPosition(chunk->vehiclePoint->position());
            vehicle->transform().SetRotation(chunk->vehiclePoint->rotation());
            vehicle->SetActive(true);
        }
    }
    // A chunk that starts while the player drives leaves the driving controls where they are.
    if (gc && !gc->vehicleCheck)
        if (engine::GameObject* controls = gc->vehicleControls.get()) controls->SetActive(false);
}

void levelTransitions::ThirdPersonController() {
    if (auto* gc = gameController::instance.get()) gc->ThirdPersonEnable();
}

// Every trigger is activated, but only those named "zee..." get the particles and have their own
// renderer switched off. The effects go where the trigger stands.
void levelTransitions::triggerOng() {
    engine::Transform* trigger = currentTransformTrigger.get();
    if (!trigger) return;
    trigger->gameObject().SetActive(true);
    if (!StartsWithZee(trigger->gameObject())) return;
    if (auto* effects = particlesManager::instance.get()) {
        // Level 1 gets the particles without the marker.
        if (playerPrefz::getCurrentLevel(1) != 1) effects->setMarker1(*trigger);
        effects->setTrParticles(*trigger);
    }
    if (auto* renderer = trigger->gameObject().GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

// Works on currentTransformTrigger, so callers clear that reference only afterwards. The goal
// effects are hidden even when no trigger is set.
void levelTransitions::triggerOffg() {
    engine::Log::Debug("Enemy Down");
    engine::Transform* trigger = currentTransformTrigger.get();
    if (trigger) {
        trigger->gameObject().SetActive(false);
        if (auto* item = trigger->gameObject().GetComponent<minimap::MapItem>()) item->DestroyItem();
    }
    HideGoalEffects();
}

void levelTransitions::Triggered(engine::Transform* trigg, bool driveVehicle) {
    engine::Log::Debug("Chunk Number : " + std::to_string(currentLevelChunk));
    const missionOption* chunk = ActiveChunk();
    // Accepts a report only from the trigger the sequence is waiting for. Reports during another
    // kind of chunk, or from a trigger of a different chunk, are dropped.
    if (!chunk || chunk->enum_v != Rule::trigger || !trigg || trigg != currentTransformTrigger.get()) return;
    if (auto* item = trigg->gameObject().GetComponent<minimap::MapItem>()) item->Hide();
    triggerOffg();
    // Clearing the reference makes a second report of the same trigger fail the check above, so
    // one arrival advances the mission by one chunk.
    currentTransformTrigger = nullptr;
    // Dialogues come with their own part of the game; until then a cutscene trigger only moves
    // the mission on.
    if (driveVehicle)
        if (auto* gc = gameController::instance.get()) gc->OpenDoorAnimation();
    StartCoroutine(NextChunk());
}

// The counter belongs to the active chunk and is separate from enemiesKilled, which EnemyKilled
// uses. With a target of 3, the third call starts NextChunk.
void levelTransitions::oneEnemyDown() {
    enemyKilled += 1;
    if (enemyKilled >= enemyTempCount) {
        engine::Log::Debug("situation");
        StartCoroutine(NextChunk());
        // Keeps further reports from ending the chunk twice: the next one gives -99, well below
        // the target. NextChunk sets the counter back to 0 through CountEnemies only after its 0.1
        // s wait, so this line can't overwrite a fresh count.
        enemyKilled = -100;
    }
}

// Counts across the whole run, since only Start1 resets enemiesKilled. From the target on, each
// call schedules DealyForActive 2 s later.
void levelTransitions::EnemyKilled() {
    engine::Log::Debug("Before increment Enemy killed" + std::to_string(enemiesKilled));
    enemiesKilled += 1;
    engine::Log::Debug("After increment Enemy killed" + std::to_string(enemiesKilled));
    if (enemiesKilled >= totalNumberEnemies) Invoke("DealyForActive", 2);
}

void levelTransitions::DealyForActive() {
    engine::Log::Debug("Delay for active is called");
    // The escort mission's own script (child 4) takes it from here once escorts exist.
}

engine::Routine levelTransitions::NextChunk() {
    // Raised before the waits, so ActiveChunk already gives the coming chunk while the 0.1 s pause
    // or a dialogue is still running, though its starters have not been called and its trigger is
    // not yet active.
    currentLevelChunk += 1;
    co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitUntil([] { return !dialogueRunning || !dialogueRunning(); });
    // The starters run before the rule is applied, so enemies they add under the parent are
    // included in the count.
    if (const missionOption* chunk = ActiveChunk()) {
        chunk->starters.Invoke();
        // The starters may have run anything; read the chunk again.
        chunk = ActiveChunk();
        if (!chunk) co_return;
        switch (chunk->enum_v) {
            case Rule::none: ShowDirectionLine(false); break;
            case Rule::trigger:
                currentTransformTrigger = chunk->Trigger;
                triggerOng();
                break;
            case Rule::enemyCount:
                ShowDirectionLine(false);
                CountEnemies(&transform());
                break;
            case Rule::enemyCountInTransformOpt:
                ShowDirectionLine(false);
                CountEnemies(chunk->enemyParent.get());
                break;
            case Rule::itemCollect: break;
        }
        VehicleSpawn();
        co_return;
    }
    // Reached only with no chunk left. The pass is still a pending coroutine step during this
    // wait, so saferMethod or a new Start1 can drop it.
    co_await engine::WaitForSeconds(2.5f);
    if (auto* gc = gameController::instance.get()) gc->LevelPassed_openWorld();
    engine::Log::Debug("Next Level");
}

// Walks both lists because currentLevelData stays empty until Start1 has run, while levelC already
// holds the scene's triggers. Clearing the active trigger at the end makes Triggered ignore late
// arrivals.
void levelTransitions::saferMethod() {
    for (const missionOption& chunk : currentLevelData.levelChunks)
        if (engine::Transform* trigger = chunk.Trigger.get()) trigger->gameObject().SetActive(false);
    for (const missionOption& chunk : levelC.levelChunks)
        if (engine::Transform* trigger = chunk.Trigger.get()) trigger->gameObject().SetActive(false);
    HideGoalEffects();
    // A failed mission's pending steps must not move it on later.
    StopAllCoroutines();
    currentTransformTrigger = nullptr;
}
