/*
 * Keeps one chosen mission index that the list, the detail texts and the retry button share.
 * Enabling the screen refreshes the cash, rebuilds the list and selects index 0, so a retry
 * without any click plays mission 1. The index counts from 0 while the descriptions and the stored
 * level count from 1, so 1 is added wherever it is handed over.
 */
#include "game/missions/missionSelection_UI.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/core/mainSceneFlow.h"
#include "game/core/playerPrefz.h"
#include "game/missions/missionDescriptions.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "packages/localisation/Localize.h"

struct missionSelection_UIFields {
    static void Describe(engine::TypeBuilder<missionSelection_UI>& type) {
        type.Field("contentLevels", &missionSelection_UI::contentLevels)
            .Field("missionTitle", &missionSelection_UI::missionTitle)
            .Field("missionDetail", &missionSelection_UI::missionDetail)
            .Field("myCash", &missionSelection_UI::myCash)
            .Op("selectionMissions", &missionSelection_UI::selectionMissions)
            .Op("TryAgainButton", &missionSelection_UI::TryAgainButton);
    }
};

HALLPASS_COMPONENT(missionSelection_UI, "missionSelection_UI") { missionSelection_UIFields::Describe(type); }

namespace {

// Callers pass one string twice, so the plain title or description doubles as its localisation
// term. A null text is skipped; a text without a Localize component just keeps `shown`.
void SetTextAndTerm(engine::Text* text, const std::string& shown, const std::string& term) {
    if (!text) return;
    text->text = shown;
    if (auto* localize = text->gameObject().GetComponent<localisation::Localize>()) localize->SetTerm(term);
}

// `n` is a mission number from 1, not a list index. The result is null when no description table
// is registered, so callers test it before use.
const missionDescriptions::desc* Described(int32_t n) {
    const missionDescriptions* all = missionDescriptions::instance.get();
    return all ? all->Mission(n) : nullptr;
}

}  // namespace

void missionSelection_UI::OnEnable() {
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent("mission_selection_button");
    if (auto* cash = myCash.get()) cash->text = std::to_string(playerPrefz::getCash());
    FillList();
    selectionMissions(0);
    if (auto* promo = CrossPromoClientController::Instance()) promo->HideIcons();
}

void missionSelection_UI::FillList() {
    engine::Transform* content = contentLevels.get();
    if (!content) return;
    const int32_t open = playerPrefz::getOpenLevels();
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* entry = content->GetChild(i);
        // An entry without a description or without a child keeps the text it has, but is still
        // shown or hidden below.
        if (const missionDescriptions::desc* mission = Described(i + 1); mission && entry->childCount() > 0) {
            auto* text = entry->GetChild(0)->gameObject().GetComponent<engine::Text>();
            if (text) {
                text->text = std::to_string(i + 1) + ". " + mission->title;
                if (auto* localize = text->gameObject().GetComponent<localisation::Localize>())
                    localize->SetTerm(mission->title);
            }
        }
        // With 3 missions open, entries 0 to 2 show and entry 3 onward is hidden.
        entry->gameObject().SetActive(i < open);
    }
}

void missionSelection_UI::selectionMissions(int i) {
    // Stored before the lookup, so the retry button follows the choice even when no description is
    // found and the texts stay as they were.
    indexLevelNumb = i;
    if (const missionDescriptions::desc* mission = Described(i + 1)) {
        SetTextAndTerm(missionTitle.get(), mission->title, mission->title);
        SetTextAndTerm(missionDetail.get(), mission->description, mission->description);
    }
}

void missionSelection_UI::TryAgainButton() {
    // Index 2 stores level 3. The level is written before the restart so that the reload finds the
    // new choice.
    playerPrefz::setCurrentLevel(1, indexLevelNumb + 1);
    if (auto* flow = mainSceneFlow::instance.get()) flow->restartGameButton_MissionTryAgain();
    if (auto* analytics = OrvoAnalyticsManager::Instance())
        analytics->LogEvent("mission_" + std::to_string(indexLevelNumb + 1) + "_tryAgain");
}
