#include "game/missions/gameController.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"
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
#include "packages/minimap/MiniMapCompass.h"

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
            .Op("playFSound", &gameController::playFSound);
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
int32_t PlusOne(int32_t v) { return Saturated(int64_t{v} + 1); }
int32_t LevelReward(int32_t level) { return Saturated(int64_t{level} * 50 + 100); }

void SendGameOverToMainCamera() {
    if (engine::Camera* camera = engine::Camera::main()) camera->gameObject().SendMessage("GP_over");
}

std::string Place(const engine::Vector3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

void gameController::all_static_zero() {
    GamePlayOver = false;
    failureShown_ = false;
}

void gameController::Awake() {
    if (const int32_t stored = playerPrefz::getCurrentLevel(MODE_LEVELS); stored <= 0) {
        if (engine::PlayerPrefs::HasKey(playerPrefz::kCurrentLevel + std::to_string(MODE_LEVELS)))
            engine::Log::Warning("gameController: the stored current level " + std::to_string(stored) +
                                 " is not a level; playing level 1");
        playerPrefz::setCurrentLevel(MODE_LEVELS, 1);
    }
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

    SelectPlayer();
    if (auto* camera = thirdPersonCamera.get()) camera->SetActive(true);
    if (auto* manager = characterManagerObject.get()) manager->SetActive(true);
}

void gameController::SelectPlayer() {
    const int32_t stored = engine::PlayerPrefs::GetInt("SelectedPlayer");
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
    if (!players.empty()) currentPlayer = players[static_cast<size_t>(index)];
    currentVehicle = static_cast<size_t>(index) < vehicle.size() ? vehicle[static_cast<size_t>(index)] : engine::Ref<engine::GameObject>();
    engine::GameObject* player = currentPlayer.get();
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

void gameController::LevelPassed() {
    if (!GamePlayOver) {
        if (auto* music = bgSound.get()) music->Stop();
        playFSound(1);
        GamePlayOver = true;
        StopCountdown();
        if (auto* hud = gameUIController::instance.get()) hud->win();
        SendGameOverToMainCamera();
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

void gameController::delayLevelComplete(float time1) { Invoke("LevelPassed", time1); }

void gameController::LevelPassed_openWorld() {
    engine::Log::Debug("Kardo: lvlpas Openworld");
    if (GamePlayOver) return;
    engine::Log::Debug("GamePlayOver");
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
    if (playerPrefz::getCurrentLevel(1) > 1) {
        const int32_t charm = engine::PlayerPrefs::GetInt("cpe_charm");
        if (charm == std::numeric_limits<int32_t>::max()) engine::Log::Warning("gameController: charm is at its top already");
        engine::PlayerPrefs::SetInt("cpe_charm", PlusOne(charm));
    }
}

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
    switch (condition) {
        case failiures::timeFail: hud->timeFail(); break;
        case failiures::healthFail: hud->healthFail(); break;
        case failiures::drowned: hud->drownFail(); break;
        default: break;
    }
}

engine::Routine gameController::delayGameOver(float time1, failiures conditon) {
    co_await engine::WaitForSeconds(time1);
    LevelFailed(conditon);
}

void gameController::LevelFailed_openWorld() {
    engine::Log::Debug("Level is fail");
    if (GamePlayOver) return;
    missionSelect::currentlyInMission = false;
    GamePlayOver = true;
    pressOnlyOneTime = true;
    failureShown_ = true;
    StopCountdown();
    playFSound(0);
    if (auto* offer = missionSelect::instance.get()) offer->missionFailed_f();
    SendGameOverToMainCamera();
}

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

engine::Transform* gameController::PlayerDirectionPoint() const {
    if (currentPlayerIndex < 0 || currentPlayerIndex >= static_cast<int32_t>(playerDirectionPoint.size())) return nullptr;
    return playerDirectionPoint[static_cast<size_t>(currentPlayerIndex)].get();
}

void gameController::AimDirectionLine(engine::Transform* end) {
    LineDrawer* line = lineDrawer.get();
    engine::Transform* from = PlayerDirectionPoint();
    if (!line || !from || !end) return;
    line->AddPoints(*from, *end);
}

void gameController::RefforDirectionLine() {
    const level_completer_multi* completer = level_completer_multi::instance.get();
    const levelTransitions* mission = completer ? completer->currentMissionObject.get() : nullptr;
    const missionOption* chunk = mission ? mission->ActiveChunk() : nullptr;
    if (chunk && chunk->Trigger) AimDirectionLine(chunk->Trigger.get());
}

void gameController::ShowDirectionLine(bool shown) {
    if (auto* line = lineRenderer.get()) line->SetActive(shown);
}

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

void gameController::playFSound(int x) {
    engine::AudioSource* source = finalSoundAS.get();
    if (!source || x < 0 || x >= static_cast<int>(soundsList.size())) return;
    source->clip = soundsList[static_cast<size_t>(x)];
    if (auto* player = currentPlayer.get()) source->transform().SetPosition(player->transform().position());
    source->Play();
}
