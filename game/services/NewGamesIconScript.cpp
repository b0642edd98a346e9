/*
 * Rotates one visible button at a time with a timer that re-arms itself, and runs the download
 * prompt beside it. Each change hides the current button, steps the index with wrap-around, shows
 * the next and schedules another change. The prompt remembers the package it was opened for until
 * downloadNow uses it.
 */
#include "game/services/NewGamesIconScript.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/platform/links.h"

HALLPASS_COMPONENT(NewGamesIconScript, "NewGamesIconScript") {
    type.Field("newGamePopupPannel", &NewGamesIconScript::newGamePopupPannel)
        .Field("NewGameButtons", &NewGamesIconScript::NewGameButtons)
        .Field("NewGameIconIndex", &NewGamesIconScript::NewGameIconIndex)
        .Field("packageName", &NewGamesIconScript::packageName)
        .Op("ChangeNewGameIcons", &NewGamesIconScript::ChangeNewGameIcons)
        .Op("OpenNewGameMarket", &NewGamesIconScript::OpenNewGameMarket)
        .Op("downloadLater", &NewGamesIconScript::downloadLater)
        .Op("downloadNow", &NewGamesIconScript::downloadNow);
}

namespace {
constexpr float kStay = 9;
constexpr float kFirstStay = 15;
}  // namespace

void NewGamesIconScript::Start() { Invoke("ChangeNewGameIcons", kStay); }

void NewGamesIconScript::ChangeNewGameIcons() {
    engine::Log::Debug("ChangeNewGameIcons()");
    const int count = static_cast<int>(NewGameButtons.size());
    if (count == 0) {
        // Nothing to cycle: stopping here instead of dividing by the empty set's size.
        engine::Log::Warning("NewGamesIconScript on '" + gameObject().name() + "' has no NewGameButtons; nothing cycles");
        return;
    }
    // The index is also a scene field, so it may start outside the list.
    if (NewGameIconIndex < 0 || NewGameIconIndex >= count) NewGameIconIndex = 0;
    if (auto* shown = NewGameButtons[static_cast<size_t>(NewGameIconIndex)].get()) shown->SetActive(false);
    NewGameIconIndex = (NewGameIconIndex + 1) % count;
    if (auto* next = NewGameButtons[static_cast<size_t>(NewGameIconIndex)].get()) next->SetActive(true);
    // With 3 buttons the changes come at 9, 18 and 27 s; the third returns to the first button,
    // which then stays until 42 s. An empty reference shows nothing but still takes its turn.
    Invoke("ChangeNewGameIcons", NewGameIconIndex == 0 ? kFirstStay : kStay);
}

void NewGamesIconScript::OpenNewGameMarket(std::string package) {
    if (auto* popup = newGamePopupPannel.get()) popup->SetActive(true);
    packageName = std::move(package);
}

void NewGamesIconScript::downloadLater() {
    if (auto* popup = newGamePopupPannel.get()) popup->SetActive(false);
}

void NewGamesIconScript::downloadNow() {
    if (auto* popup = newGamePopupPannel.get()) popup->SetActive(false);
    engine::Links::Open(StoreLink(packageName));
}
