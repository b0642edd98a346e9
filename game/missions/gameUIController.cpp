/*
 * Answers the HUD's buttons and the mission outcomes by switching groups of scene objects, setting
 * the time scale and telling the ad, analytics and gameplay services. Each handler ends in a few
 * shared helpers: SetGpThings for the play controls, hideShowPanels for the one open panel,
 * FailDisplay for the failure texts. Pausing and opening the map hide the controls; the two resume
 * handlers bring back time, controls and player damage. The map slows time through a delayed call,
 * so handlers that set their own pace cancel it first. Leaving the level is handed to
 * mainSceneFlow.
 */
#include "game/missions/gameUIController.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/mainSceneFlow.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "game/missions/characterGameManager.h"
#include "game/missions/gameplayLinks.h"
#include "game/missions/timeController.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "packages/character/HealthController.h"
#include "packages/minimap/MiniMap.h"

struct gameUIControllerFields {
    // Pairs each member with the string it is looked up by, so renaming a member is harmless while
    // its string stays. Case counts: "MainMenuButton" and "mainMenuButton" are two separate
    // entries.
    static void Describe(engine::TypeBuilder<gameUIController>& type) {
        using G = gameUIController;
        type.Field("GP_things", &G::GP_things)
            .Field("PauseMenu_things", &G::PauseMenu_things)
            .Field("panels", &G::panels)
            .Field("orderPause", &G::orderPause)
            .Field("orderPass", &G::orderPass)
            .Field("objectivePanel", &G::objectivePanel)
            .Field("objectiveText", &G::objectiveText)
            .Field("startFromObjective", &G::startFromObjective)
            .Field("miniMap", &G::miniMap)
            .Field("pauseBtn", &G::pauseBtn)
            .Field("PausePanel", &G::PausePanel)
            .Field("nextBtn", &G::nextBtn)
            .Field("fireButton", &G::fireButton)
            .Field("autoFireButton", &G::autoFireButton)
            .Field("autoFire1", &G::autoFire1)
            .Field("autoFire2", &G::autoFire2)
            .Field("miniScript", &G::miniScript)
            .Field("timeText", &G::timeText)
            .Field("TextFailMessage", &G::TextFailMessage)
            .Field("RewardText", &G::RewardText)
            .Field("MissionEndText", &G::MissionEndText)
            .Field("actionButton", &G::actionButton)
            .Op("pauseButton", &G::pauseButton)
            .Op("resumeButtonPausePanel", &G::resumeButtonPausePanel)
            .Op("resumeButton", &G::resumeButton)
            .Op("MapButton", &G::MapButton)
            .Op("MainMenuButton", &G::MainMenuButton)
            .Op("mainMenuButton", &G::mainMenuButton)
            .Op("confirmationToMain_yes", &G::confirmationToMain_yes)
            .Op("confirmationToMain_no", &G::confirmationToMain_no)
            .Op("restartButton", &G::restartButton)
            .Op("nextLevelButton", &G::nextLevelButton)
            .Op("OK", &G::OK)
            .Op("pauseB_After", &G::pauseB_After)
            .Op("timeScl0", &G::timeScl0)
            .Op("autoFireFunction", &G::autoFireFunction)
            .Op("autoFireF2", &G::autoFireF2)
            .Op("hideControls", &G::hideControls)
            .Op("hideControls_DIALS", &G::hideControls_DIALS)
            .Op("showControls", &G::showControls)
            .Op("showControls_DIALS", &G::showControls_DIALS)
            .Op("showActionButton", &G::showActionButton)
            .Op("actionHideShow", &G::actionHideShow)
            .Op("HideCrossPromoIcon", &G::HideCrossPromoIcon)
            .Op("skipButton", &G::skipButton)
            .Op("setObjectiveText", &G::setObjectiveText)
            .Op("setRewardText", &G::setRewardText)
            .Op("setMissionEndText", &G::setMissionEndText)
            .Op("hideShowPanels", &G::hideShowPanels)
            .Op("win", &G::win)
            .Op("timeFail", &G::timeFail)
            .Op("healthFail", &G::healthFail)
            .Op("drownFail", &G::drownFail)
            .Op("openWorld_missionComplete", &G::openWorld_missionComplete)
            .Op("openWorld_missionFailed", &G::openWorld_missionFailed)
            .Op("openWorld_missionFailed_andToMain", &G::openWorld_missionFailed_andToMain);
    }
};

HALLPASS_COMPONENT(gameUIController, "gameUIController") { gameUIControllerFields::Describe(type); }

namespace {

// Child index under `panels`, as hideShowPanels counts them.
constexpr int32_t kConfirmationPanel = 3;
// Matches no child as long as `panels` has 100 children or fewer, so hideShowPanels(kNoPanel)
// switches every one off.
constexpr int32_t kNoPanel = 100;
// The next button is offered below this level: a stored level of 14 shows it, 15 hides it.
constexpr int32_t kLastLevel = 15;

// May be null, so callers test the result before use.
OrvoAdsManager* Ads() { return OrvoAdsManager::Instance(); }

// Without an ads manager this does nothing and the button's own work carries on.
void Interstitial(PlaceholderName placement) {
    if (auto* ads = Ads()) ads->ShowInterstitial(placement);
}

void SetPlayerDamageable(bool damageable) { characterGameManager::playerDamgToggle(damageable); }

}  // namespace

// An empty reference is skipped, so a scene that leaves one of these objects unassigned still runs
// the rest of the handler.
void gameUIController::Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

// --- lifecycle ------------------------------------------------------------------------------

void gameUIController::Awake() {
    gameplay_links::AdsResume();
    // A second controller removes itself and leaves before it can touch the time scale, the panels
    // or the registered instance.
    if (instance && !(instance == this)) {
        engine::World::Current().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (startFromObjective) {
        // Nearly frozen but not zero: ten real seconds pass as 0.0001 s of game time. OK() sets
        // the scale back to 1 when the objective is dismissed.
        engine::Time::SetTimeScale(0.00001f);
        Show(objectivePanel, true);
        SetGpThings(false);
    } else {
        engine::Time::SetTimeScale(1);
        Show(objectivePanel, false);
        showControls();
    }
}

// Applies the current static setting to this scene's freshly loaded buttons, so they agree with
// the mode already in force.
void gameUIController::Start() { autoFireF2(statics_::AUTO_FIRE); }

void gameUIController::OnDestroy() {
    // Only the registered controller clears the reference; a duplicate destroyed in Awake leaves
    // the first one in place.
    if (instance == this) instance = nullptr;
}

void gameUIController::Update() {
    // Polled each frame from the static counter, so timeController needs no link to the HUD.
    if (auto* t = timeText.get()) t->text = std::to_string(timeController::timeI);
}

// --- controls -------------------------------------------------------------------------------

void gameUIController::SetGpThings(bool active) {
    // While the player is with the car (getting in, driving, getting out) the on-foot set stays
    // hidden: shown again over the car's controls it would offer a stick that moves nothing.
    const bool withCar = gameplay_links::PlayerWithVehicle();
    // Entry 0 is never touched here; resumeButton shows it for driving. With three entries and the
    // player in the car, SetGpThings(true) shows only entry 2 and hides entry 1, while false hides
    // both. An empty list runs no pass.
    for (size_t i = 1; i < GP_things.size(); ++i) Show(GP_things[i], active && !(i == 1 && withCar));
}

void gameUIController::hideControls() { SetGpThings(false); }

void gameUIController::showControls() {
    SetGpThings(true);
    Show(pauseBtn, true);
}

// Unlike showControls, leaves the pause button as it is.
void gameUIController::showControls_DIALS() { SetGpThings(true); }

void gameUIController::actionHideShow(bool b) { Show(actionButton, b); }

void gameUIController::autoFireFunction() { autoFireF2(!statics_::AUTO_FIRE); }

// The manual fire button and autoFire2 show while auto fire is off, autoFire1 while it is on.
// Storing the value first lets autoFireFunction toggle from it next time.
void gameUIController::autoFireF2(bool bVal) {
    statics_::AUTO_FIRE = bVal;
    Show(fireButton, !bVal);
    if (auto* on = autoFire1.get()) on->gameObject().SetActive(bVal);
    if (auto* off = autoFire2.get()) off->gameObject().SetActive(!bVal);
}

void gameUIController::HideCrossPromoIcon() {
    if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
}

// Cutscenes come with the dialogue system; until it exists there is nothing running to skip.
void gameUIController::skipButton() {}

// --- texts ----------------------------------------------------------------------------------

void gameUIController::setObjectiveText(const std::string& obj) {
    if (auto* t = objectiveText.get()) t->text = obj;
}
void gameUIController::setRewardText(const std::string& msg) {
    if (auto* t = RewardText.get()) t->text = msg;
}
void gameUIController::setMissionEndText(const std::string& msg) {
    if (auto* t = MissionEndText.get()) t->text = msg;
}

// --- pause and map --------------------------------------------------------------------------

void gameUIController::CancelMapSlowDown() { CancelInvoke("timeScl0"); }

// Run by name half a second after the map opens; the string in Invoke and CancelInvoke has to stay
// the same as this one.
void gameUIController::timeScl0() { engine::Time::SetTimeScale(kMapTimeScale); }

void gameUIController::pauseB_After() {
    if (auto* map = miniScript.get()) map->ShowSmallMap();
}

void gameUIController::pauseButton() {
    // A slow-down still pending from the map could otherwise replace the zero scale set below.
    CancelMapSlowDown();
    Interstitial(PlaceholderName::Pause);
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent("Pause_btn_click");
    Show(pauseBtn, false);
    engine::Time::SetTimeScale(0);
    SetGpThings(false);
    Show(miniMap, false);
    Show(PausePanel, true);
    gameplay_links::AdsPause();
}

// Always goes through showControls, which itself keeps the on-foot set hidden while the player is
// with the car. resumeButton instead branches on active vehicle control and shows entry 0.
void gameUIController::resumeButtonPausePanel() {
    CancelMapSlowDown();
    Show(PausePanel, false);
    gameplay_links::AdsResume();
    engine::Time::SetTimeScale(1);
    Show(pauseBtn, true);
    SetPlayerDamageable(true);
    pauseB_After();
    for (const auto& o : PauseMenu_things) Show(o, false);
    Show(miniMap, true);
    showControls();
    hideShowPanels(kNoPanel);
}

void gameUIController::resumeButton() {
    CancelMapSlowDown();
    engine::Time::SetTimeScale(1);
    SetPlayerDamageable(true);
    pauseB_After();
    for (const auto& o : PauseMenu_things) Show(o, false);
    // While driving, showControls is bypassed: entry 0 lies outside SetGpThings' range, so it and
    // the pause button are shown directly.
    if (gameplay_links::VehicleControlActive()) {
        if (!GP_things.empty()) Show(GP_things[0], true);
        Show(pauseBtn, true);
    } else {
        showControls();
    }
    hideShowPanels(kNoPanel);
    Show(PausePanel, false);
    Show(miniMap, true);
    gameplay_links::AdsResume();
}

void gameUIController::MapButton() {
    // The world keeps running while the map is open, so damage is switched off here; both resume
    // handlers switch it on again.
    SetPlayerDamageable(false);
    if (auto* map = miniScript.get()) map->ToggleSize();
    gameplay_links::AdsPause();
    hideShowPanels(kNoPanel);
    SetGpThings(false);
    for (const auto& o : PauseMenu_things) Show(o, true);
    if (auto* ads = Ads()) {
        ads->ShowInterstitial(PlaceholderName::Location1);
        ads->HideRectBanner();
    }
    // Cancelling before scheduling leaves a single pending call when the button is pressed
    // repeatedly, with the half second counted from the last press.
    CancelMapSlowDown();
    Invoke("timeScl0", 0.5f);
}

// Only opens the question; confirmationToMain_yes does the leaving and confirmationToMain_no
// closes the panel again.
void gameUIController::MainMenuButton() { hideShowPanels(kConfirmationPanel); }

void gameUIController::confirmationToMain_yes() {
    // The small map, pause panel and ads are put back before mainSceneFlow takes over, so this
    // happens even when there is no flow instance to call.
    pauseB_After();
    Show(PausePanel, false);
    gameplay_links::AdsResume();
    Interstitial(PlaceholderName::HomeBtn);
    if (auto* flow = mainSceneFlow::instance.get()) flow->mainMenuButton();
}

void gameUIController::confirmationToMain_no() { hideShowPanels(kNoPanel); }

void gameUIController::restartButton() {
    gameplay_links::AdsContinue();
    if (auto* flow = mainSceneFlow::instance.get()) flow->restartGameButton();
}

void gameUIController::nextLevelButton() {
    Interstitial(PlaceholderName::Location1);
    gameplay_links::AdsResume();
    // Loads the same scene again and passes no level number, so the level to play has to come from
    // state that outlives the scene.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void gameUIController::OK() {
    Show(objectivePanel, false);
    engine::Time::SetTimeScale(1);
    // Brings back the controls that Awake hid behind the objective panel.
    resumeButton();
}

// --- outcomes -------------------------------------------------------------------------------

void gameUIController::hideShowPanels(int32_t num) {
    engine::GameObject* parent = panels.get();
    if (!parent) return;
    const int n = parent->transform().childCount();
    for (int i = 0; i < n; ++i) {
        const bool on = i == num;
        parent->transform().GetChild(i)->gameObject().SetActive(on);
        // Panel 1 alone asks for the banner, from the pass over the children being switched off.
        if (num == 1 && !on)
            if (auto* ads = Ads()) ads->showBanner();
    }
}

void gameUIController::win() {
    Interstitial(PlaceholderName::Level_Complete);
    // A missing player, or one without a HealthController, skips the heal and still gets the
    // outcome panel.
    if (auto* player = statics_::currentPlayer.get())
        if (auto* health = player->GetComponent<character::HealthController>()) health->ChangeHealth(115);
    hideShowPanels(orderPass);
    gameplay_links::AdsPause();
    Show(nextBtn, playerPrefz::getCurrentLevel(1) < kLastLevel);
    SetGpThings(false);
}

// Shared by the three failure messages. It sets the text and hides the controls but opens no panel
// and leaves the time scale alone, so those are up to the caller.
void gameUIController::FailDisplay(const char* text) {
    Interstitial(PlaceholderName::Game_Over);
    gameplay_links::AdsPause();
    engine::GameObject* target = TextFailMessage.get();
    // Falls back to a lookup by name when the reference is empty; if that finds nothing, or the
    // object has no Text, the message is dropped and the controls are still hidden.
    if (!target) target = engine::GameObject::Find(kFailTextName);
    if (target)
        if (auto* t = target->GetComponent<engine::Text>()) t->text = text;
    SetGpThings(false);
}

void gameUIController::timeFail() { FailDisplay("Time is over !"); }
void gameUIController::healthFail() { FailDisplay("Player is dead !"); }
void gameUIController::drownFail() { FailDisplay("Player is drowned !"); }

void gameUIController::openWorld_missionComplete() {
    engine::Time::SetTimeScale(1);
    hideShowPanels(10);
    showControls();
    // Ends with hideShowPanels(kNoPanel), so no panel stays open from here. ResumeAfterMission
    // comes later so that this reset cannot undo what it shows.
    resumeButton();
    gameplay_links::AdsResume();
    Show(pauseBtn, true);
    gameplay_links::ResumeAfterMission();
    gameplay_links::ShowDirectionLine(true);
}

// Same return to play as after a success, but it reports the failure to gameplay and does not ask
// for the direction line.
void gameUIController::openWorld_missionFailed() {
    engine::Time::SetTimeScale(1);
    hideShowPanels(kNoPanel);
    showControls();
    resumeButton();
    gameplay_links::ResumeAfterMissionFailed();
}

void gameUIController::openWorld_missionFailed_andToMain() {
    // The failure is wound up and time runs at 1 again before the menu is requested; without a
    // flow instance the player simply stays in the resumed world.
    openWorld_missionFailed();
    if (auto* flow = mainSceneFlow::instance.get()) flow->mainMenuButton();
}
