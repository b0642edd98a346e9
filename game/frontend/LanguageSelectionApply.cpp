/*
 * Passes a language name between the stored preference, the selection list and the localisation
 * package. At creation the stored name goes to the package; on confirmation the list's name goes
 * there first.
 */
#include "game/frontend/LanguageSelectionApply.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/frontend/LanguageSelection.h"
#include "packages/localisation/LocalizationManager.h"

HALLPASS_COMPONENT(LanguageSelectionApply, "LanguageSelectionApply") {
    type.Field("selection", &LanguageSelectionApply::selection)
        .Op("ApplySelectedLanguage", &LanguageSelectionApply::ApplySelectedLanguage)
        .Op("ApplyStoredLanguage", &LanguageSelectionApply::ApplyStoredLanguage);
}

using localisation::LocalizationManager;

void LanguageSelectionApply::Awake() { ApplyStoredLanguage(); }

void LanguageSelectionApply::ApplyStoredLanguage() { LocalizationManager::SetCurrentLanguage(playerPrefz::GetLanguage()); }

void LanguageSelectionApply::ApplySelectedLanguage() {
    LanguageSelection* list = selection.get();
    // A linked list takes precedence; the component on this same object is only the fallback.
    if (!list) list = GetComponent<LanguageSelection>();
    if (!list) {
        engine::Log::Error("LanguageSelectionApply on '" + gameObject().name() + "': no language list");
        return;
    }
    // A name the tables do not know is refused (and logged) and nothing is stored.
    if (!LocalizationManager::SetCurrentLanguage(list->language)) return;
    // Stored last, so the name ApplyStoredLanguage reads at the next creation is one the package
    // has accepted.
    playerPrefz::SetLanguage(list->language);
}
