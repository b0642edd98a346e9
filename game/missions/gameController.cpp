/*
 * Decides how a mission ends and moves the player between walking and driving. Awake picks the
 * character and its car from the stored selection; a pass or failure sets GamePlayOver and stops
 * the countdown, and after an open-world mission the resume methods start the offer again. Getting
 * in or out is a sequence over vehicleStage_: OpenDoorAnimation or CloseDoorAnimation sets the
 * player's animation going, DoorOpen and DoorClose each start a door swing, and the end of a swing
 * seats or releases the player and hands over controls, cameras and map. currentPlayerIndex ties
 * the lists of players, vehicles and direction points together.
 */
#include "game/missions/gameController.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/core/type_builder.h"
#include "engine/render/camera.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "game/missions/LineDrawer.h"
#include "game/missions/gameUIController.h"
#include "game/missions/timeController.h"
#include "game/missions/level_completer_multi.h"
#include "game/missions/missionDescriptions.h"
#include "game/missions/missionSelect.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/economy/playerInventoryThings.h"
#include "packages/minimap/MiniMap.h"
#include "packages/character/CharacterLooks.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/minimap/MiniMapCompass.h"
#include "packages/vehicle/CarCamera.h"
#include "packages/vehicle/CarController.h"

// Some of these names are also used as strings: delayLevelComplete and soundLow pass "LevelPassed"
// and "recoverSound" to Invoke, so a renamed operation has to change in both places.
struct gameControllerFields {
    static void Describe(engine::TypeBuilder<gameController>& type) {
        type.Field("MODE_LEVELS", &gameController::MODE_LEVELS)
            .Field("players", &gameController::players)
            .Field("vehicle", &gameController::vehicle)
            .Field("thirdPersonCamera", &gameController::thirdPersonCamera)
            .Field("characterManagerObject", &gameController::characterManagerObject)
            .Field("vehicleCamera", &gameController::vehicleCamera)
            .Field("vehicleControls", &gameController::vehicleControls)
            .Field("trafficSpawner", &gameController::trafficSpawner)
            .Field("minimap", &gameController::minimap)
            .Field("minimapCompass", &gameController::minimapCompass)
            .Field("miniMap", &gameController::miniMap)
            .Field("playerDirectionPoint", &gameController::playerDirectionPoint)
            .Field("vehicleDirectionPoint", &gameController::vehicleDirectionPoint)
            .Field("lineDrawer", &gameController::lineDrawer)
            .Field("lineRenderer", &gameController::lineRenderer)
            .Field("bgSound", &gameController::bgSound)
            .Field("finalSoundAS", &gameController::finalSoundAS)
            .Field("soundsList", &gameController::soundsList)
            .Field("buttonSound", &gameController::buttonSound)
            .Field("soundVol", &gameController::soundVol)
            .Field("failedPanel", &gameController::failedPanel)
            .Field("pauseBtn", &gameController::pauseBtn)
            .Field("RateUS", &gameController::RateUS)
            .Field("levelsTransforms", &gameController::levelsTransforms)
            .Field("targetRotation1", &gameController::targetRotation1)
            .Field("targetRotation2", &gameController::targetRotation2)
            .Op("LevelPassed", &gameController::LevelPassed)
            .Op("delayLevelComplete", &gameController::delayLevelComplete)
            .Op("LevelPassed_openWorld", &gameController::LevelPassed_openWorld)
            .Op("LevelFailed", &gameController::LevelFailed)
            .Op("LevelFailed_openWorld", &gameController::LevelFailed_openWorld)
            .Op("resumeGameAfterMission", &gameController::resumeGameAfterMission)
            .Op("resumeGameAfterMissionFailed", &gameController::resumeGameAfterMissionFailed)
            .Op("all_static_zero", &gameController::CallAllStaticZero)
            .Op("RefforDirectionLine", &gameController::RefforDirectionLine)
            .Op("EnergyDrinks", &gameController::EnergyDrinks)
            .Op("soundLow", &gameController::soundLow)
            .Op("recoverSound", &gameController::recoverSound)
            .Op("playButtonSound", &gameController::playButtonSound)
            .Op("playFSound", &gameController::playFSound)
            .Op("OpenDoorAnimation", &gameController::OpenDoorAnimation)
            .Op("CloseDoorAnimation", &gameController::CloseDoorAnimation)
            .Op("DoorOpen", &gameController::DoorOpen)
            .Op("DoorClose", &gameController::DoorClose)
            .Op("VehicleControlEnable", &gameController::VehicleControlEnable)
            .Op("ThirdPersonEnable", &gameController::ThirdPersonEnable);
    }
};

HALLPASS_COMPONENT(gameController, "gameController") { gameControllerFields::Describe(type); }

namespace {

bool RateLevel(int32_t level) { return level == 5 || level == 9 || level == 13; }

// Counters stored as 32-bit numbers stop at the top instead of wrapping round to negative.
int32_t Saturated(int64_t v) {
    constexpr int64_t hi = std::numeric_limits<int32_t>::max(), lo = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v > hi ? hi : v < lo ? lo : v);
}
// Widening comes before the addition: 2147483647 + 1 is worked out in 64 bits as 2147483648 and
// then cut back to 2147483647.
int32_t PlusOne(int32_t v) { return Saturated(int64_t{v} + 1); }
// Level 3 pays 3 * 50 + 100 = 250.
int32_t LevelReward(int32_t level) { return Saturated(int64_t{level} * 50 + 100); }

// The end of play is announced by message name to whatever sits on the main camera; with no main
// camera nothing is sent.
void SendGameOverToMainCamera() {
    if (engine::Camera* camera = engine::Camera::main()) camera->gameObject().SendMessage("GP_over");
}

// The vehicle's door: child 7 → 0 → 0 → 1.
constexpr int kDoorPath[] = {7, 0, 0, 1};

// Follows kDoorPath one child at a time and gives null as soon as a step is missing, so a car
// built differently is refused as not enterable and no child is asked for out of range.
engine::Transform* DoorOf(const engine::GameObject& car) {
    const engine::Transform* t = &car.transform();
    for (int i : kDoorPath) {
        if (i >= t->childCount()) return nullptr;
        t = t->GetChild(i);
    }
    // The car comes in as const so that Enterable can ask about it, while OpenDoorAnimation needs
    // a door that SwingDoor can turn.
    return const_cast<engine::Transform*>(t);
}

// Normalised linear interpolation, the short way round.
engine::Quaternion Nlerp(const engine::Quaternion& a, engine::Quaternion b, float t) {
    // A quaternion and its negative are the same rotation. Without the flip, b = -a at t = 0.5
    // would add up to zero, which cannot be normalised.
    if (glm::dot(a, b) < 0) b = -b;
    // The weighted sum of two unit quaternions can be shorter than 1 between the ends, so it is
    // brought back to unit length.
    return engine::NormalizedRotation(a * (1 - t) + b * t);
}

void LogNotEnterable(const engine::GameObject& car) {
    engine::Log::Error("gameController: the vehicle '" + car.transform().Path() +
                       "' has no door at child 7 → 0 → 0 → 1 with a place to stand as its first child;"
                       " it cannot be entered");
}

// The driver's seat of a car: its child "Seat", where the seated player's origin goes.
constexpr const char* kSeat = "Seat";

// Does nothing for a null object or one without a rigid body, so callers can pass their refs
// unchecked.
void SetKinematic(engine::GameObject* o, bool kinematic) {
    if (!o) return;
    if (auto* body = o->GetComponent<engine::Rigidbody>()) body->isKinematic = kinematic;
}

std::string Place(const engine::Vector3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

// Clears the two latches that let an outcome count once: GamePlayOver holds back a second pass or
// open-world failure, failureShown_ a second LevelFailed.
void gameController::all_static_zero() {
    GamePlayOver = false;
    failureShown_ = false;
}

void gameController::Awake() {
    // A level of 0 or less is replaced by 1 before currentLevel is read below. A missing key is
    // filled in silently; the warning is kept for a value that was really stored.
    if (const int32_t stored = playerPrefz::getCurrentLevel(MODE_LEVELS); stored <= 0) {
        if (engine::PlayerPrefs::HasKey(playerPrefz::kCurrentLevel + std::to_string(MODE_LEVELS)))
            engine::Log::Warning("gameController: the stored current level " + std::to_string(stored) +
                                 " is not a level; playing level 1");
        playerPrefz::setCurrentLevel(MODE_LEVELS, 1);
    }
    // The first controller stays. A second one destroys its own object and returns before it
    // resets the flags or selects a player.
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        engine::World::Current().Destroy(&gameObject());
        return;
    }
    all_static_zero();
    pressOnlyOneTime = false;
    currentLevel = playerPrefz::getCurrentLevel(MODE_LEVELS);
    engine::Log::Debug("Current_Level__" + std::to_string(currentLevel));

    // Cars without a usable door are reported at load, before a player walks up to one;
    // OpenDoorAnimation still checks again.
    for (const auto& car : vehicle)
        if (const engine::GameObject* o = car.get(); o && !Enterable(*o))
            LogNotEnterable(*o);
    SelectPlayer();
    if (auto* camera = thirdPersonCamera.get()) camera->SetActive(true);
    if (auto* manager = characterManagerObject.get()) manager->SetActive(true);
}

void gameController::SelectPlayer() {
    const int32_t stored = engine::PlayerPrefs::GetInt("SelectedPlayer");
    // Nothing to do while the stored choice is the one last read and its player still exists. The
    // raw stored value is remembered, not the corrected index, so a stored 9 with three players
    // logs its error once and not on each call.
    if (currentPlayer && stored == selectionRead_) return;
    selectionRead_ = stored;
    int32_t index = stored;
    if (index < 0 || index >= static_cast<int32_t>(players.size())) {
        engine::Log::Error("gameController: the selected character " + std::to_string(index) +
                           " is not one of the " + std::to_string(players.size()) + " players; playing character 0");
        index = 0;
    }
    engine::GameObject* previous = currentPlayer.get();
    currentPlayerIndex = index;
    // With no players at all the ref keeps what it held. The same index picks the car, and a
    // character past the end of the vehicle list gets an empty ref, which OpenDoorAnimation
    // reports.
    if (!players.empty()) currentPlayer = players[static_cast<size_t>(index)];
    currentVehicle = static_cast<size_t>(index) < vehicle.size() ? vehicle[static_cast<size_t>(index)] : engine::Ref<engine::GameObject>();
    engine::GameObject* player = currentPlayer.get();
    // Only a character that is really being replaced is switched off, so choosing the same one
    // again does not turn it off and on.
    if (previous && previous != player) previous->SetActive(false);
    if (player) player->SetActive(true);
}

void gameController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine gameController::StartRoutine() {
    co_await engine::WaitForSeconds(0.01f);
    if (auto* player = currentPlayer.get()) engine::Log::Debug("Player start position" + Place(player->transform().position()));
    co_await engine::WaitForSeconds(0.8f);
    // The character bridge names the player once play has begun; before that (or when the one it
    // named went with an earlier scene) the selected character stays.
    if (statics_::currentPlayer) currentPlayer = statics_::currentPlayer;
    engine::GameObject* player = currentPlayer.get();
    engine::Transform* points = levelsTransforms.get();
    // Levels count from 1 and children from 0, so level 3 takes child 2. A level past the last
    // child has no start, and the player stays where it is.
    engine::Transform* start = points && currentLevel >= 1 && currentLevel <= points->childCount()
                                   ? points->GetChild(currentLevel - 1)
                                   : nullptr;
    if (!start) {
        engine::Log::Debug("starting position not found");
        co_return;
    }
    if (!player) co_return;
    player->transform().SetPosition(start->position());
    player->transform().SetRotation(start->rotation());
    if (player->transform().position() == engine::Vector3(0, 0, 0)) {
        player->transform().SetPosition(start->position());
        player->transform().SetRotation(start->rotation());
    }
}

void gameController::StopCountdown() {
    // The countdown belongs to the mission that just ended: left running, it would fail the open
    // world later with no mission in play.
    if (auto* timer = timeController::instance.get()) timer->closeTimerLevel();
}

// Everything that pays or stores sits behind GamePlayOver, so a second call brings no second
// reward.
void gameController::LevelPassed() {
    if (!GamePlayOver) {
        if (auto* music = bgSound.get()) music->Stop();
        playFSound(1);
        GamePlayOver = true;
        StopCountdown();
        if (auto* hud = gameUIController::instance.get()) hud->win();
        SendGameOverToMainCamera();
        // Progress only moves forward: with 6 levels open, finishing level 6 opens level 7, while
        // replaying level 2 leaves 6.
        if (currentLevel >= playerPrefz::getOpenLevels()) {
            playerPrefz::setOpenLevels(PlusOne(currentLevel));
            engine::Log::Debug("opened level complete is : " + std::to_string(playerPrefz::getOpenLevels()));
        }
        const int32_t reward = LevelReward(currentLevel);
        playerPrefz::addCash(reward);
        if (auto* hud = gameUIController::instance.get()) hud->setRewardText(std::to_string(reward) + "$");
    }
    if (RateLevel(currentLevel))
        if (auto* rate = RateUS.get()) rate->SetActive(true);
}

// LevelPassed looks at GamePlayOver when the delay ends, not now, so a mission that fails in the
// meantime pays nothing.
void gameController::delayLevelComplete(float time1) { Invoke("LevelPassed", time1); }

// The pass for the open world. Unlike LevelPassed it arms pressOnlyOneTime, which lets
// resumeGameAfterMission run once, and it prefers the mission's own reward and title over the
// formula by level.
void gameController::LevelPassed_openWorld() {
    engine::Log::Debug("Kardo: lvlpas Openworld");
    if (GamePlayOver) return;
    engine::Log::Debug("GamePlayOver");
    // Asked before currentLevel is raised below, so the level tested is the one just played.
    if (RateLevel(currentLevel))
        if (auto* rate = RateUS.get()) rate->SetActive(true);
    missionSelect::currentlyInMission = false;
    GamePlayOver = true;
    pressOnlyOneTime = true;
    StopCountdown();
    playFSound(1);
    gameUIController* hud = gameUIController::instance.get();
    if (hud) hud->win();
    SendGameOverToMainCamera();
    if (currentLevel >= playerPrefz::getOpenLevels()) {
        playerPrefz::setOpenLevels(PlusOne(currentLevel));
        currentLevel = PlusOne(currentLevel);
        engine::Log::Debug("opened level failed is  : " + std::to_string(playerPrefz::getOpenLevels()));
    }
    const int32_t mission = playerPrefz::getCurrentLevel(1);
    const missionDescriptions* descriptions = missionDescriptions::instance.get();
    // The description is looked up by the level stored for mode 1. Without a description there is
    // no title to show, and the reward falls back to the formula.
    if (const missionDescriptions::desc* d = descriptions ? descriptions->Mission(mission) : nullptr) {
        playerPrefz::addCash(d->reward);
        if (hud) {
            hud->setRewardText(std::to_string(d->reward));
            hud->setMissionEndText(d->title);
        }
    } else {
        const int32_t reward = LevelReward(currentLevel);
        playerPrefz::addCash(reward);
        if (hud) hud->setRewardText(std::to_string(reward) + "$");
    }
    // This method does not raise the stored level, so mission 1 adds no charm and mission 2 is the
    // first that does.
    if (playerPrefz::getCurrentLevel(1) > 1) {
        const int32_t charm = engine::PlayerPrefs::GetInt("cpe_charm");
        if (charm == std::numeric_limits<int32_t>::max()) engine::Log::Warning("gameController: charm is at its top already");
        engine::PlayerPrefs::SetInt("cpe_charm", PlusOne(charm));
    }
}

// Ends the mission with the failure panel up and game time stopped. The flags, panel and sound do
// not depend on the HUD; only the call that tells the cause does. pressOnlyOneTime is not armed
// here, so this ending does not by itself open the way to the resume methods.
void gameController::LevelFailed(failiures condition) {
    // No guard against a pass (a drowning after a classic pass still shows), but one failure at a
    // time: a fall into the water is reported by more than one trigger.
    if (failureShown_) {
        engine::Log::Debug("failed already");
        return;
    }
    failureShown_ = true;
    if (auto* pause = pauseBtn.get()) pause->SetActive(false);
    engine::Time::SetTimeScale(0);
    gameUIController* hud = gameUIController::instance.get();
    if (hud) hud->hideControls();
    if (auto* map = miniMap.get()) map->SetActive(false);
    if (auto* panel = failedPanel.get()) panel->SetActive(true);
    missionSelect::currentlyInMission = false;
    StopCountdown();
    if (auto* music = bgSound.get()) music->Stop();
    playFSound(0);
    SendGameOverToMainCamera();
    engine::Log::Debug("failed");
    GamePlayOver = true;
    if (!hud) return;
    // The cause only selects the HUD call; one without a case still gets the panel raised above.
    switch (condition) {
        case failiures::timeFail: hud->timeFail(); break;
        case failiures::healthFail: hud->healthFail(); break;
        case failiures::drowned: hud->drownFail(); break;
        default: break;
    }
}

// The failure is judged after the wait, so if another one was shown in the meantime, LevelFailed
// drops this one at its guard.
engine::Routine gameController::delayGameOver(float time1, failiures conditon) {
    co_await engine::WaitForSeconds(time1);
    LevelFailed(conditon);
}

// The open-world failure leaves the time scale and the failure panel alone and hands the showing
// to the mission offer. It gives way to an outcome that came first.
void gameController::LevelFailed_openWorld() {
    engine::Log::Debug("Level is fail");
    if (GamePlayOver) return;
    missionSelect::currentlyInMission = false;
    GamePlayOver = true;
    pressOnlyOneTime = true;
    // Makes a LevelFailed that follows, such as a drowning reported a moment later, stop at its
    // guard and not put its panel on top.
    failureShown_ = true;
    StopCountdown();
    playFSound(0);
    if (auto* offer = missionSelect::instance.get()) offer->missionFailed_f();
    SendGameOverToMainCamera();
}

// Acts once per passed mission: the first press takes the flag down, so a double press cannot
// raise the level twice. The event carries the level just played: 4 is logged as
// "Mission_4_Complete" and then 5 is stored, before the offer starts again.
void gameController::resumeGameAfterMission() {
    if (!pressOnlyOneTime) return;
    pressOnlyOneTime = false;
    all_static_zero();
    const int32_t level = playerPrefz::getCurrentLevel(MODE_LEVELS);
    if (auto* analytics = OrvoAnalyticsManager::Instance())
        analytics->LogEvent("Mission_" + std::to_string(level) + "_Complete");
    playerPrefz::setCurrentLevel(MODE_LEVELS, PlusOne(level));
    // The dialogue system's start step joins here once dialogues exist.
    if (auto* offer = missionSelect::instance.get()) offer->Start();
}

// The counterpart after a failure. The stored level is not raised, so the same mission stays
// current, and the completer's safeEnd runs before the offer starts again.
void gameController::resumeGameAfterMissionFailed() {
    if (!pressOnlyOneTime) return;
    pressOnlyOneTime = false;
    if (auto* completer = level_completer_multi::instance.get()) completer->safeEnd();
    if (auto* analytics = OrvoAnalyticsManager::Instance())
        analytics->LogEvent("Mission_" + std::to_string(playerPrefz::getCurrentLevel(MODE_LEVELS)) + "_Failed");
    // GamePlayOver stays set until the marker's offer clears it; the failure itself is over.
    failureShown_ = false;
    if (auto* offer = missionSelect::instance.get()) offer->Start();
}

// Each character has its own point, under the same index as in players. A list too short for the
// index gives null, and the line is then left as it is.
engine::Transform* gameController::PlayerDirectionPoint() const {
    if (currentPlayerIndex < 0 || currentPlayerIndex >= static_cast<int32_t>(playerDirectionPoint.size())) return nullptr;
    return playerDirectionPoint[static_cast<size_t>(currentPlayerIndex)].get();
}

engine::Transform* gameController::VehicleDirectionPoint() const {
    if (currentPlayerIndex < 0 || currentPlayerIndex >= static_cast<int32_t>(vehicleDirectionPoint.size())) return nullptr;
    return vehicleDirectionPoint[static_cast<size_t>(currentPlayerIndex)].get();
}

// If the line or either end is missing, the line keeps its old ends.
void gameController::AimDirectionLine(engine::Transform* end) {
    LineDrawer* line = lineDrawer.get();
    engine::Transform* from = PlayerDirectionPoint();
    if (!line || !from || !end) return;
    line->AddPoints(*from, *end);
}

// Draws from the given point to the trigger of the mission's active chunk. Completer, mission,
// chunk and trigger can each be absent, as when no mission is in play, and then the line is not
// touched. VehicleControlEnable and ThirdPersonEnable call this to move the near end to the car or
// back to the player.
void gameController::AimDirectionLineFrom(engine::Transform* from) {
    const level_completer_multi* completer = level_completer_multi::instance.get();
    const levelTransitions* mission = completer ? completer->currentMissionObject.get() : nullptr;
    const missionOption* chunk = mission ? mission->ActiveChunk() : nullptr;
    LineDrawer* line = lineDrawer.get();
    if (line && from && chunk && chunk->Trigger) line->AddPoints(*from, *chunk->Trigger.get());
}

// Finds the same goal as AimDirectionLineFrom, but the line starts at the character's own point.
void gameController::RefforDirectionLine() {
    const level_completer_multi* completer = level_completer_multi::instance.get();
    const levelTransitions* mission = completer ? completer->currentMissionObject.get() : nullptr;
    const missionOption* chunk = mission ? mission->ActiveChunk() : nullptr;
    if (chunk && chunk->Trigger) AimDirectionLine(chunk->Trigger.get());
}

void gameController::ShowDirectionLine(bool shown) {
    if (auto* line = lineRenderer.get()) line->SetActive(shown);
}

// The drink goes to the inventory of the character in play; a character without one ignores it.
void gameController::EnergyDrinks(int id) {
    engine::GameObject* player = currentPlayer.get();
    if (!player) return;
    if (auto* things = player->GetComponent<playerInventoryThings>()) things->drinkIt(id);
}

void gameController::soundLow() {
    if (auto* music = bgSound.get()) music->volume = soundVol * 0.25f;
    Invoke("recoverSound", 2);
}

void gameController::recoverSound() {
    if (auto* music = bgSound.get()) music->volume = soundVol;
}

void gameController::playButtonSound() {
    if (!statics_::sound) return;
    if (auto* source = buttonSound.get()) source->Play();
}

// Clip 0 is played for a failure and clip 1 for a pass; an index with no clip plays nothing. The
// source is moved to the player first, so the sound comes from where the player is.
void gameController::playFSound(int x) {
    engine::AudioSource* source = finalSoundAS.get();
    if (!source || x < 0 || x >= static_cast<int>(soundsList.size())) return;
    source->clip = soundsList[static_cast<size_t>(x)];
    if (auto* player = currentPlayer.get()) source->transform().SetPosition(player->transform().position());
    source->Play();
}

// --- the vehicle ------------------------------------------------------------------------------

bool gameController::Enterable(const engine::GameObject& car) {
    // A door alone is not enough: its first child marks where the player stands, and
    // OpenDoorAnimation reads it without a further fallback.
    const engine::Transform* d = DoorOf(car);
    return d && d->childCount() > 0;
}

// Works on whole layers, so it covers everything on "Player" and "RCC", not just this pair. A
// negative number is taken as a layer that does not exist, and nothing changes.
void gameController::SetVehicleCollisions(bool on) {
    const int player = engine::LayerMask::NameToLayer("Player");
    const int car = engine::LayerMask::NameToLayer("RCC");
    if (player >= 0 && car >= 0) engine::Physics::IgnoreLayerCollision(player, car, !on);
}

// The on-foot controls are entry 1 of the HUD's list, so a list with fewer than two entries is
// left alone.
void gameController::ShowOnFootControls(bool shown) {
    gameUIController* hud = gameUIController::instance.get();
    if (hud && hud->GP_things.size() > 1)
        if (auto* controls = hud->GP_things[1].get()) controls->SetActive(shown);
}

void gameController::ShowPauseButton(bool shown) {
    if (auto* pause = pauseBtn.get()) pause->SetActive(shown);
}

// The first step of getting in. The checks all come before the first change, so a refusal leaves
// the player on foot with its controls and pause button as they were.
void gameController::OpenDoorAnimation() {
    if (vehicleStage_ != VehicleStage::OnFoot) {
        engine::Log::Debug("OpenDoorAnimation: the player is not on foot");
        return;
    }
    engine::GameObject* car = currentVehicle.get();
    engine::GameObject* player = currentPlayer.get();
    engine::Transform* d = car ? DoorOf(*car) : nullptr;
    auto* animator = player ? player->GetComponent<engine::Animator>() : nullptr;
    if (!car || !player) {
        engine::Log::Error("gameController: there is no vehicle or player to get in with");
        return;
    }
    if (!d || d->childCount() == 0) {
        LogNotEnterable(*car);
        return;
    }
    if (!animator) {
        // The door events come from the player's animation: without it the player would wait
        // by the car for ever, its controls hidden.
        engine::Log::Error("gameController: the player '" + player->transform().Path() +
                           "' has no animator to play getting in; it stays on foot");
        return;
    }
    vehicleStage_ = VehicleStage::GettingIn;
    // Each trip takes one open and one close event, so both marks are cleared at its start.
    doorOpenTaken_ = doorCloseTaken_ = false;
    // Remembered now because DoorOpened makes the car the parent, and gives this one back on the
    // way out.
    playerParent_ = player->transform().parent();
    door = d;
    doorPosition = d->GetChild(0);
    playerAnimator = animator;
    ShowPauseButton(false);
    // The player has to stand against the car and then sit inside it, so the two layers stop
    // colliding until ThirdPersonEnable.
    SetVehicleCollisions(false);
    ShowOnFootControls(false);
    // At the door, and no step from the last frame's stick carries it away again.
    if (auto* body = player->GetComponent<character::ThirdPersonController>()) body->SetMoveInput({0, 0, 0});
    player->transform().SetPosition(doorPosition->position());
    player->transform().SetLocalRotation(doorPosition->rotation());
    // The place at the shut door, kept in the car's axes: the player gets out there, wherever the
    // car has gone and however the door stands by then.
    standInCar_ = car->transform().InverseTransformPoint(player->transform().position());
    // The turn relative to the car. DoorOpened multiplies it by the car's rotation at that time,
    // so if the car has turned 90 degrees about the vertical since, the player steps out turned by
    // the same 90.
    standTurnInCar_ = glm::inverse(car->transform().rotation()) * player->transform().rotation();
    animator->SetBool("OpenDoor", true);
    animator->SetBool("CloseDoor", false);
}

// Starts the way out with the animator kept from getting in. Only the InVehicle stage is accepted,
// and VehicleControlEnable sets it once the door has shut, so a get-out cannot begin while the
// player is still climbing in.
void gameController::CloseDoorAnimation() {
    if (vehicleStage_ != VehicleStage::InVehicle) {
        engine::Log::Debug("CloseDoorAnimation: the player is not in the vehicle");
        return;
    }
    vehicleStage_ = VehicleStage::GettingOut;
    doorOpenTaken_ = doorCloseTaken_ = false;
    ShowPauseButton(false);
    if (auto* animator = playerAnimator.get()) {
        animator->SetBool("OpenDoor", false);
        animator->SetBool("CloseDoor", true);
    }
}

// Serves both directions: the stage decides whether the open door leads to the seat or back to the
// ground.
void gameController::DoorOpen() {
    const bool underWay = vehicleStage_ == VehicleStage::GettingIn || vehicleStage_ == VehicleStage::GettingOut;
    if (!underWay || doorOpenTaken_) {
        engine::Log::Debug("DoorOpen: no door to open now");
        return;
    }
    doorOpenTaken_ = true;
    // Set, not flipped: a second event cannot turn a get-in into a get-out.
    isPlayerIncar = vehicleStage_ == VehicleStage::GettingIn;
    StartCoroutine(SwingDoor(true));
}

// May come while the door is still swinging open; the mark is taken at once and SwingDoor holds
// the movement back.
void gameController::DoorClose() {
    const bool underWay = vehicleStage_ == VehicleStage::GettingIn || vehicleStage_ == VehicleStage::GettingOut;
    if (!underWay || doorCloseTaken_) {
        engine::Log::Debug("DoorClose: no door to close now");
        return;
    }
    doorCloseTaken_ = true;
    StartCoroutine(SwingDoor(false));
}

// Turns the door between its two target rotations over kDoorSwingTime and then calls the next
// step. Each swing starts from a fixed end and not from the door's present angle, so a close that
// did not wait would make the door jump.
engine::Routine gameController::SwingDoor(bool open) {
    // A close that came before the door had opened waits for it.
    if (!open) co_await engine::WaitUntil([this] { return doorIsOpen_; });
    const engine::Quaternion shut = engine::FromEuler(targetRotation1);
    const engine::Quaternion wide = engine::FromEuler(targetRotation2);
    const engine::Quaternion from = open ? shut : wide;
    const engine::Quaternion to = open ? wide : shut;
    for (float elapsed = 0; elapsed < kDoorSwingTime; elapsed += engine::Time::deltaTime()) {
        // The door is fetched again each frame because it may go during the wait. The timing and
        // the step after the swing do not depend on it.
        if (auto* d = door.get()) d->SetLocalRotation(Nlerp(from, to, elapsed / kDoorSwingTime));
        co_await engine::NextFrame{};
    }
    // The share drawn in the loop stays below 1, so the exact end position is set here.
    if (auto* d = door.get()) d->SetLocalRotation(to);
    if (open) DoorOpened();
    else DoorClosed();
}

// The middle of a trip, with the door wide open, where the player changes between seat and ground.
void gameController::DoorOpened() {
    // Lets go a DoorClose that is waiting in SwingDoor.
    doorIsOpen_ = true;
    engine::GameObject* player = currentPlayer.get();
    engine::GameObject* car = currentVehicle.get();
    if (isPlayerIncar) {
        if (player && car) {
            // As a child of the car the player is carried along, so TakeSeat has to place it only
            // once.
            player->transform().SetParent(&car->transform());
            TakeSeat(*player, *car);
        }
        return;
    }
    if (player && car) {
        // Out of the seat to the place at the door, then let go to where the player belonged
        // before it got in, so the scene keeps its shape.
        player->transform().SetParent(&car->transform());
        // Turns the stored place back into world space with the car's present transform: a place
        // at the car's left side is still at its left side after the drive.
        player->transform().SetPosition(car->transform().TransformPoint(standInCar_));
        player->transform().SetRotation(car->transform().rotation() * standTurnInCar_);
        if (auto* looks = player->GetComponent<character::CharacterLooks>()) looks->sitsInCar = false;
        player->transform().SetParent(playerParent_.get());
    }
    // The mission in play hands the player back; with none in play the player is not left in
    // the car.
    const level_completer_multi* completer = level_completer_multi::instance.get();
    // vehicleStage_ is still GettingOut here and becomes OnFoot only in DoorClosed, so a new
    // get-in has to wait until the door is shut.
    if (levelTransitions* mission = completer ? completer->currentMissionObject.get() : nullptr)
        mission->ThirdPersonController();
    else
        ThirdPersonEnable();
}

// Without a seat the player keeps its place at the door and still rides as a child of the car;
// VehicleControlEnable later makes it kinematic and marks it as in the car.
void gameController::TakeSeat(engine::GameObject& player, engine::GameObject& car) {
    auto* looks = player.GetComponent<character::CharacterLooks>();
    engine::Transform* seat = car.transform().Find(kSeat);
    if (!seat) {
        engine::Log::Warning("gameController: the vehicle '" + car.transform().Path() + "' has no child \"" + kSeat +
                             "\"; the player rides hidden beside its door");
        if (looks) looks->sitsInCar = false;
        return;
    }
    player.transform().SetPosition(seat->position());
    player.transform().SetRotation(seat->rotation());
    // Carried from here on: the character's own steps (gravity, sweeps) would pull it out of the
    // seat while the door shuts.
    SetKinematic(&player, true);
    if (auto* body = player.GetComponent<character::ThirdPersonController>()) body->isInCar = true;
    if (looks) looks->sitsInCar = true;
}

// The last step of both directions. Driving starts only now, with the door shut, while the walking
// controls came back earlier, when the door stood open.
void gameController::DoorClosed() {
    doorIsOpen_ = false;
    if (isPlayerIncar) {
        VehicleControlEnable();
    } else {
        vehicleStage_ = VehicleStage::OnFoot;
        // The get-out animation has played out: the character walks again.
        if (auto* animator = playerAnimator.get()) animator->SetBool("CloseDoor", false);
    }
}

// Hands controls, camera, compass, map and physics to the car. ThirdPersonEnable is the reverse,
// so a switch added to one needs its partner in the other.
void gameController::VehicleControlEnable() {
    engine::GameObject* car = currentVehicle.get();
    engine::GameObject* player = currentPlayer.get();
    vehicleStage_ = VehicleStage::InVehicle;
    // Parent first, then local zero: the spawner lands exactly on the car and travels with it.
    if (auto* spawner = trafficSpawner.get(); spawner && car) {
        spawner->transform().SetParent(&car->transform());
        spawner->transform().SetLocalPosition({0, 0, 0});
    }
    vehicleCheck = true;
    if (auto* music = bgSound.get()) music->SetEnabled(false);
    if (auto* camera = thirdPersonCamera.get()) camera->SetActive(false);
    if (auto* camera = vehicleCamera.get()) {
        // One chase rig serves every character's car.
        if (auto* chase = camera->GetComponent<vehicle::CarCamera>(); chase && car) chase->target = &car->transform();
        camera->SetActive(true);
    }
    // Set here as well as in TakeSeat, because a car with no seat skips these steps there.
    SetKinematic(player, true);
    if (auto* body = player ? player->GetComponent<character::ThirdPersonController>() : nullptr) body->isInCar = true;
    if (auto* controls = vehicleControls.get()) controls->SetActive(true);
    ShowOnFootControls(false);
    if (auto* compass = minimapCompass.get()) compass->SetTarget(car);
    // ThirdPersonEnable leaves the car kinematic, so its body is freed before the driver's input
    // is let in; otherwise forces would not move it.
    SetKinematic(car, false);
    if (auto* driven = car ? car->GetComponent<vehicle::CarController>() : nullptr) driven->canControl = true;
    // The map follows the first child of the rig's first child. A rig without that depth leaves
    // the map on its old target.
    if (auto* map = minimap.get()) {
        engine::Transform* rig = vehicleCamera ? &vehicleCamera->transform() : nullptr;
        engine::Transform* pivot = rig && rig->childCount() > 0 ? rig->GetChild(0) : nullptr;
        engine::Transform* view = pivot && pivot->childCount() > 0 ? pivot->GetChild(0) : nullptr;
        if (view) map->SetTarget(&view->gameObject());
    }
    AimDirectionLineFrom(VehicleDirectionPoint());
    // Getting in is over, so the button that OpenDoorAnimation hid comes back.
    ShowPauseButton(true);
}

// Hands everything back to the walking character. DoorOpened falls back on it when no mission is
// in play. It leaves vehicleStage_ alone, since the door has yet to shut on the way out.
void gameController::ThirdPersonEnable() {
    engine::GameObject* car = currentVehicle.get();
    engine::GameObject* player = currentPlayer.get();
    if (auto* spawner = trafficSpawner.get(); spawner && player) {
        spawner->transform().SetParent(&player->transform());
        spawner->transform().SetLocalPosition({0, 0, 0});
    }
    // On the way out DoorOpened has already moved the player from the seat to the door, so the two
    // layers can collide again.
    SetVehicleCollisions(true);
    vehicleCheck = false;
    if (auto* music = bgSound.get()) music->SetEnabled(true);
    if (auto* controls = vehicleControls.get()) controls->SetActive(false);
    if (auto* camera = vehicleCamera.get()) camera->SetActive(false);
    SetKinematic(player, false);
    if (auto* body = player ? player->GetComponent<character::ThirdPersonController>() : nullptr) body->isInCar = false;
    if (auto* driven = car ? car->GetComponent<vehicle::CarController>() : nullptr) driven->canControl = false;
    // Forces do not move a kinematic body, so the parked car stays where it was left.
    SetKinematic(car, true);
    ShowOnFootControls(true);
    if (auto* camera = thirdPersonCamera.get()) camera->SetActive(true);
    if (player) player->SetActive(true);
    if (auto* compass = minimapCompass.get()) compass->SetTarget(player);
    if (auto* map = minimap.get(); map && thirdPersonCamera) map->SetTarget(thirdPersonCamera.get());
    StartCoroutine(BlinkVehicleControls());
    // The car's point was the near end while driving; the line now starts at the player again.
    AimDirectionLineFrom(PlayerDirectionPoint());
    ShowPauseButton(true);
}

engine::Routine gameController::BlinkVehicleControls() {
    // Shown and hidden again: whatever the controls held down when the player got out lets go.
    if (auto* controls = vehicleControls.get()) controls->SetActive(true);
    // The wait leaves the controls active for a moment before they are hidden. The ref is read
    // again afterwards, as the object may be gone by then.
    co_await engine::WaitForSeconds(0.05f);
    if (auto* controls = vehicleControls.get()) controls->SetActive(false);
}
