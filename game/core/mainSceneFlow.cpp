/*
 * Runs the main scene in one of two modes and changes or restarts them by reloading it. Awake
 * requests the loading panel and calls startProcedure, which reads bd_mainMenuFirst and switches
 * the object lists and events of both modes; Start has the panel hidden later. The menu and
 * restart ops go through PrepareReload, change the static flags where needed and end in
 * ReloadActiveScene, so the next Awake finds its mode in those flags.
 */
#include "game/core/mainSceneFlow.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/core/statics_.h"
#include "game/missions/characterGameManager.h"
#include "game/missions/gameUIController.h"
#include "game/services/CrossPromoClientController.h"

// Being a friend of mainSceneFlow, this struct can register the private field lp.
struct mainSceneFlowFields {
    static void Describe(engine::TypeBuilder<mainSceneFlow>& type) {
        type.Field("environment", &mainSceneFlow::environment)
            .Field("lp", &mainSceneFlow::lp)
            .Field("S_MAINMENU", &mainSceneFlow::S_MAINMENU)
            .Field("S_GAMEPLAY", &mainSceneFlow::S_GAMEPLAY)
            .Op("startProcedure", &mainSceneFlow::startProcedure)
            .Op("mainMenuButton", &mainSceneFlow::mainMenuButton)
            .Op("restartGameButton", &mainSceneFlow::restartGameButton)
            .Op("restartGameButton_MissionTryAgain", &mainSceneFlow::restartGameButton_MissionTryAgain)
            .Op("ToSplash", &mainSceneFlow::ToSplash);
    }
};

HALLPASS_COMPONENT(mainSceneFlow, "mainSceneFlow") { mainSceneFlowFields::Describe(type); }

namespace {

// Empty references in the list are skipped.
void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (auto* object = o.get()) object->SetActive(active);
}

}  // namespace

void mainSceneFlow::Awake() {
    if (auto* env = environment.get()) env->SetActive(true);
    // A pause may have left time standing before the reload.
    engine::Time::SetTimeScale(1);
    // Set before startProcedure, so whatever its events call can already reach this flow through
    // instance.
    instance = this;
    StartCoroutine(closeLoadingPanel(true, 0));
    startProcedure();
}

void mainSceneFlow::Start() { StartCoroutine(HideLoadingAfterStart()); }

engine::Routine mainSceneFlow::HideLoadingAfterStart() {
    co_await engine::WaitForSeconds(1);
    StartCoroutine(closeLoadingPanel(false, 0));
}

void mainSceneFlow::FillLoadingPanel() {
    // A panel set in scene data wins over the first child; with neither, lp stays empty and
    // closeLoadingPanel changes nothing.
    if (lp) return;
    if (transform().childCount() > 0) lp = &transform().GetChild(0)->gameObject();
}

engine::Routine mainSceneFlow::closeLoadingPanel(bool val, float stayWait) {
    FillLoadingPanel();
    co_await engine::WaitForSeconds(stayWait);
    if (auto* panel = lp.get()) panel->SetActive(val);
}

void mainSceneFlow::startProcedure() {
    if (statics_::bd_mainMenuFirst) {
        EnterMenuMode();
        return;
    }
    // A try-again reload arrives here with this flag false, so entering gameplay has to set it.
    statics_::playGameBoolz = true;
    if (auto* promo = CrossPromoClientController::Instance()) {
        promo->HideIcons();
        engine::Log::Debug("Gameplay Load");
    }
    EnterGameplayMode();
}

// Objects are switched before the events run, so handlers see the new mode's objects already in
// place.
void mainSceneFlow::EnterMenuMode() {
    SetAll(S_GAMEPLAY.arrayThings, false);
    SetAll(S_MAINMENU.arrayThings, true);
    S_GAMEPLAY.eventThingsOFF.Invoke();
    S_MAINMENU.eventThingsON.Invoke();
}

void mainSceneFlow::EnterGameplayMode() {
    SetAll(S_GAMEPLAY.arrayThings, true);
    SetAll(S_MAINMENU.arrayThings, false);
    S_GAMEPLAY.eventThingsON.Invoke();
    S_MAINMENU.eventThingsOFF.Invoke();
}

void mainSceneFlow::PrepareReload() {
    // Saving comes before the reload, while the scene's objects still exist; a missing singleton
    // just skips its step.
    if (auto* bridge = characterGameManager::instance.get()) bridge->funcSaveLoc();
    if (auto* hud = gameUIController::instance.get()) hud->pauseB_After();
    StartCoroutine(closeLoadingPanel(true, 0));
}

void mainSceneFlow::ReloadActiveScene() {
    engine::Resources::UnloadUnusedAssets();
    engine::GC::Collect();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void mainSceneFlow::mainMenuButton() {
    PrepareReload();
    // The flags change only after PrepareReload, so the calls it makes directly still see the old
    // values.
    statics_::playGameBoolz = false;
    statics_::bd_mainMenuFirst = true;
    ReloadActiveScene();
}

void mainSceneFlow::restartGameButton() {
    PrepareReload();
    ReloadActiveScene();
}

void mainSceneFlow::restartGameButton_MissionTryAgain() {
    PrepareReload();
    statics_::playGameBoolz = false;
    statics_::bd_mainMenuFirst = false;
    ReloadActiveScene();
}

// Unlike the other ways out, this skips PrepareReload, so funcSaveLoc is not called, and it leaves
// both flags as they are.
void mainSceneFlow::ToSplash() { engine::SceneManager::LoadScene(0); }
