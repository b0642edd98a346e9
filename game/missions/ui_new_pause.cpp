/*
 * Switches between the child pages of one container, shows the cash and manages a one-time finger
 * hint. Showing a page hides all of them first, so at most one is active. The hint hangs on a
 * stored key: enabling the panel checks whether the key exists, and the inventory button writes
 * it. The main menu requests are passed on to other objects through their shared instances.
 */
#include "game/missions/ui_new_pause.h"

#include "engine/core/type_builder.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/mainSceneFlow.h"
#include "game/core/playerPrefz.h"
#include "game/missions/gameUIController.h"

HALLPASS_COMPONENT(ui_new_pause, "ui_new_pause") {
    type.Field("Panels", &ui_new_pause::Panels)
        .Field("Buttons", &ui_new_pause::Buttons)
        .Field("bg", &ui_new_pause::bg)
        .Field("myCash", &ui_new_pause::myCash)
        .Field("fingerObject", &ui_new_pause::fingerObject)
        .Op("panelShow", &ui_new_pause::panelShow)
        .Op("panelHideAll", &ui_new_pause::panelHideAll)
        .Op("inventoryButton", &ui_new_pause::inventoryButton)
        .Op("refreshCash", &ui_new_pause::refreshCash)
        .Op("MainMenuButton", &ui_new_pause::MainMenuButton)
        .Op("MainMenuButton_FAILED", &ui_new_pause::MainMenuButton_FAILED);
}

namespace {
// The panel tests only whether the key exists, so this number is never read back here.
constexpr int kHintStored = 10;
}

// The text form of a component is its object's name followed by the type in brackets.
std::string ui_new_pause::HintKey() const { return gameObject().name() + " (ui_new_pause)firstTym"; }

void ui_new_pause::HidePages() {
    if (auto* pages = Panels.get())
        for (int i = 0; i < pages->childCount(); ++i) pages->GetChild(i)->gameObject().SetActive(false);
}

void ui_new_pause::Awake() { panelHideAll(); }

void ui_new_pause::OnEnable() {
    if (auto* b = bg.get()) b->SetActive(false);
    refreshCash();
    if (auto* hint = fingerObject.get()) {
        hint->SetActive(false);
        if (!engine::PlayerPrefs::HasKey(HintKey())) hint->SetActive(true);
    }
}

// An index outside the child range, such as 3 with three pages, leaves every page hidden but still
// shows the container.
void ui_new_pause::panelShow(int i) {
    HidePages();
    if (auto* pages = Panels.get()) {
        if (i >= 0 && i < pages->childCount()) pages->GetChild(i)->gameObject().SetActive(true);
        pages->gameObject().SetActive(true);
    }
}

void ui_new_pause::panelHideAll() {
    HidePages();
    if (auto* pages = Panels.get()) pages->gameObject().SetActive(false);
}

void ui_new_pause::inventoryButton() {
    if (auto* hint = fingerObject.get()) hint->SetActive(false);
    // The key contains the object's name, so renaming the object makes the hint appear again.
    engine::PlayerPrefs::SetInt(HintKey(), kHintStored);
}

void ui_new_pause::refreshCash() {
    if (auto* t = myCash.get()) t->text = std::to_string(playerPrefz::getCash());
}

void ui_new_pause::MainMenuButton() {
    if (auto* hud = gameUIController::instance.get()) hud->MainMenuButton();
}

// Goes straight to the scene flow instead of through gameUIController; with no instance it does
// nothing.
void ui_new_pause::MainMenuButton_FAILED() {
    if (auto* flow = mainSceneFlow::instance.get()) flow->mainMenuButton();
}
