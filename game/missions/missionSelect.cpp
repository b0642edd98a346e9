/*
 * Offers the current mission at its marker in the world and starts it when the player accepts.
 * Start leaves only the current mission's child active and dresses it up; Triggered checks the
 * arrival, remembers it in currentTrig and opens the canvas. missionYesButton then clears the
 * marker away and starts the mission through level_completer_multi. The current mission is read
 * from playerPrefz each time, so Start has to run again after it changes for the markers to
 * follow.
 */
#include "game/missions/missionSelect.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/render/renderers.h"
#include "game/core/playerPrefz.h"
#include "game/missions/gameController.h"
#include "game/missions/level_completer_multi.h"
#include "game/missions/missionDescriptions.h"
#include "game/missions/gameUIController.h"
#include "game/missions/particlesManager.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "packages/localisation/Localize.h"
#include "packages/minimap/MapItem.h"

struct missionSelectFields {
    static void Describe(engine::TypeBuilder<missionSelect>& type) {
        type.Field("markerUGMAP", &missionSelect::markerUGMAP)
            .Field("missionCanvas", &missionSelect::missionCanvas)
            .Field("missionDetail", &missionSelect::missionDetail)
            .Field("missionReward", &missionSelect::missionReward)
            .Field("missionFailedCanvas", &missionSelect::missionFailedCanvas)
            .Field("pausebtn", &missionSelect::pausebtn)
            .Field("miniMap", &missionSelect::miniMap)
            .Op("Start", &missionSelect::Start)
            .Op("Triggered", &missionSelect::Triggered)
            .Op("Untriggered", &missionSelect::Untriggered)
            .Op("missionYesButton", &missionSelect::missionYesButton)
            .Op("missionNoButton", &missionSelect::missionNoButton)
            .Op("afterObjective", &missionSelect::afterObjective)
            .Op("Mission_Direct_Play", &missionSelect::Mission_Direct_Play)
            .Op("missionFailed_f", &missionSelect::missionFailed_f)
            .Op("GamePlayAdsPause", &missionSelect::GamePlayAdsPause)
            .Op("GamePlayAdsResume", &missionSelect::GamePlayAdsResume)
            .Op("GamePlayAdsContinue", &missionSelect::GamePlayAdsContinue);
    }
};

HALLPASS_COMPONENT(missionSelect, "missionSelect") { missionSelectFields::Describe(type); }

namespace {

// The value serves both as the visible text and as the localisation term. Without a Localize
// component the plain text simply stays.
void SetTextAndTerm(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->text = value;
    if (auto* term = text->gameObject().GetComponent<localisation::Localize>()) term->SetTerm(value);
}

void SetMarkerShown(engine::Transform* marker, bool shown) {
    if (!marker) return;
    if (auto* item = marker->gameObject().GetComponent<minimap::MapItem>()) shown ? item->Show() : item->Hide();
}

}  // namespace

void missionSelect::Awake() {
    if (!instance) instance = this;
}

// Mission n is child n - 1. Gives nullptr when the number has no marker, for instance 6 with 5
// children.
engine::GameObject* missionSelect::CurrentMarker() const {
    const int32_t n = playerPrefz::getCurrentLevel(1);
    if (n < 1 || n > transform().childCount()) return nullptr;
    return &transform().GetChild(n - 1)->gameObject();
}

// Also registered as an operation, so it can be called again to set up the next marker; it
// therefore resets currentlyInMission and sets every child's active state anew.
void missionSelect::Start() {
    currentlyInMission = false;
    const int32_t n = playerPrefz::getCurrentLevel(1);
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform* child = transform().GetChild(i);
        if (n != i + 1) {
            child->gameObject().SetActive(false);
            continue;
        }
        child->gameObject().SetActive(true);
        // The object stays active while its mesh is hidden; the map marker and the particles show
        // the place instead.
        if (auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
        if (engine::Transform* marker = markerUGMAP.get()) {
            marker->SetPosition(child->position());
            SetMarkerShown(marker, true);
        }
        if (auto* effects = particlesManager::instance.get()) effects->setB_MISSION_Particles(*child);
        if (auto* gc = gameController::instance.get()) gc->AimDirectionLine(child);
    }
    // Logged as information, not as an error: once the number exceeds the child count, the loop
    // above has switched every marker off and there is nothing left to offer.
    if (n < 1 || n > transform().childCount())
        engine::Log::Info("missionSelect: no marker for mission " + std::to_string(n) + "; every mission is behind the player");
}

void missionSelect::Triggered(engine::GameObject* trig) {
    engine::GameObject* current = CurrentMarker();
    // With no marker for the current level, `current` is null and no object can match, so nothing
    // opens.
    if (!trig || trig != current) return;
    currentTrig = &trig->transform();
    const missionDescriptions* descriptions = missionDescriptions::instance.get();
    // Mission may return nullptr; the canvas is then still opened, with the texts it had before.
    const missionDescriptions::desc* mission = descriptions ? descriptions->Mission(playerPrefz::getCurrentLevel(1)) : nullptr;
    if (mission) {
        SetTextAndTerm(missionDetail.get(), mission->title);
        if (auto* reward = missionReward.get()) reward->text = std::to_string(mission->reward);
    }
    if (auto* canvas = missionCanvas.get()) canvas->SetActive(true);
    gameController::all_static_zero();
}

// Reacts only to leaving the marker that opened the canvas. currentTrig is kept, so a later accept
// still knows which marker to put away.
void missionSelect::Untriggered(engine::GameObject* trig) {
    if (!trig || !currentTrig || trig != &currentTrig->gameObject()) return;
    if (auto* canvas = missionCanvas.get()) canvas->SetActive(false);
}

// currentTrig may be empty here; the marker is then not switched off, but the mission still
// starts.
void missionSelect::missionYesButton() {
    if (auto* ads = OrvoAdsManager::Instance()) ads->ShowInterstitial(PlaceholderName::Level_Start);
    currentlyInMission = true;
    if (auto* canvas = missionCanvas.get()) canvas->SetActive(false);
    if (engine::Transform* trig = currentTrig.get()) trig->gameObject().SetActive(false);
    SetMarkerShown(markerUGMAP.get(), false);
    if (auto* effects = particlesManager::instance.get()) effects->disableB_MISSION_Particles();
    // The mission's opening dialogue comes with the dialogue system.
    afterObjective();
    const int32_t n = playerPrefz::getCurrentLevel(1);
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent("mission_" + std::to_string(n) + "_accept_yes");
    const level_completer_multi* completer = level_completer_multi::instance.get();
    const levelTransitions* mission = completer ? completer->currentMissionObject.get() : nullptr;
    engine::Log::Debug("currentLevelChunk" + std::to_string(mission ? mission->currentLevelChunk : 0));
    gameController* gc = gameController::instance.get();
    if (!gc) return;
    const missionOption* chunk = mission ? mission->ActiveChunk() : nullptr;
    // The line is refreshed only when a chunk is active. A missing completer, a missing mission or
    // an empty chunk list hides it.
    if (chunk) gc->RefforDirectionLine();
    else gc->ShowDirectionLine(false);
}

// Only reports the refusal; the canvas and the marker are not touched here.
void missionSelect::missionNoButton() {
    const int32_t n = playerPrefz::getCurrentLevel(1);
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent("mission_" + std::to_string(n) + "_accept_no");
}

void missionSelect::afterObjective() {
    if (auto* completer = level_completer_multi::instance.get()) completer->Start1();
}

// Goes through the same two steps as a player who walks to the marker and accepts. Triggered takes
// only the current level's marker, while missionYesButton starts whichever mission playerPrefz
// names, so levelNumber has to be the current level.
void missionSelect::Mission_Direct_Play(int levelNumber) {
    if (levelNumber < 1 || levelNumber > transform().childCount()) {
        engine::Log::Error("missionSelect: there is no marker for mission " + std::to_string(levelNumber));
        return;
    }
    Triggered(&transform().GetChild(levelNumber - 1)->gameObject());
    missionYesButton();
}

// Swaps the playing screen for the failure screen: map, controls and pause button go, and the ads
// switch to their paused layout. The mission itself is not stopped here; that is the job of
// level_completer_multi::safeEnd.
void missionSelect::missionFailed_f() {
    if (auto* map = miniMap.get()) map->SetActive(false);
    if (auto* canvas = missionFailedCanvas.get()) canvas->SetActive(true);
    if (auto* hud = gameUIController::instance.get()) hud->hideControls();
    if (auto* pause = pausebtn.get()) pause->SetActive(false);
    GamePlayAdsPause();
}

// Swaps the normal banner for the rectangular one; GamePlayAdsResume and GamePlayAdsContinue both
// undo this. Without an ads manager nothing happens.
void missionSelect::GamePlayAdsPause() {
    auto* ads = OrvoAdsManager::Instance();
    if (!ads) return;
    ads->hideBanner();
    engine::Log::Debug("pause");
    ads->ShowRectBanner();
}

void missionSelect::GamePlayAdsResume() {
    auto* ads = OrvoAdsManager::Instance();
    if (!ads) return;
    ads->showBanner();
    engine::Log::Debug("resume");
    ads->HideRectBanner();
}

// Has the same effect on the banners as GamePlayAdsResume and differs only in its log line.
void missionSelect::GamePlayAdsContinue() {
    auto* ads = OrvoAdsManager::Instance();
    if (!ads) return;
    ads->showBanner();
    engine::Log::Debug("continue");
    ads->HideRectBanner();
}
