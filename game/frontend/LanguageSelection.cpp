/*
 * Keeps the name of the selected language and colours its row in the list. Enabling takes the
 * stored name; a click changes only the language field and the colours, and LanguageSelectionApply
 * later reads that field to switch and store the language. Confirming and closing both end in
 * FirstChoiceDone, which acts only while the settings preference is 0.
 */
#include "game/frontend/LanguageSelection.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/frontend/mainMenu.h"

HALLPASS_COMPONENT(LanguageSelection, "LanguageSelection") {
    type.Field("mainMenuScript", &LanguageSelection::mainMenuScript)
        .Field("dailyBonus_MainObj", &LanguageSelection::dailyBonus_MainObj)
        .Field("availableLanguages", &LanguageSelection::availableLanguages)
        .Field("language", &LanguageSelection::language)
        .Op("CurrentLanguageClicked", &LanguageSelection::CurrentLanguageClicked)
        .Op("LanguageClicked", &LanguageSelection::LanguageClicked)
        .Op("SetLanguage", &LanguageSelection::SetLanguage)
        .Op("ClosePanel", &LanguageSelection::ClosePanel);
}

void LanguageSelection::OnEnable() {
    language = playerPrefz::GetLanguage();
    CurrentLanguageClicked(language);
}

// Only recolours: a name that matches no row, even by letter case, leaves every row white.
void LanguageSelection::CurrentLanguageClicked(std::string currentLanguage) {
    for (const auto& row : availableLanguages)
        if (auto* text = row.languageText.get()) text->color = row.language == currentLanguage ? kSelected : kUnselected;
}

void LanguageSelection::LanguageClicked(int index) {
    if (auto* menu = mainMenuScript.get()) menu->playButtonSound();
    // Checked before any row is touched, so a bad index keeps the previous selection and its
    // colours.
    if (index < 0 || index >= static_cast<int>(availableLanguages.size())) {
        engine::Log::Error("LanguageSelection on '" + gameObject().name() + "': no row " + std::to_string(index) +
                           " (the list has " + std::to_string(availableLanguages.size()) + ")");
        return;
    }
    for (size_t i = 0; i < availableLanguages.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        if (auto* text = availableLanguages[i].languageText.get()) text->color = chosen ? kSelected : kUnselected;
        if (chosen) language = availableLanguages[i].language;
    }
}

void LanguageSelection::SetLanguage() { FirstChoiceDone(); }
void LanguageSelection::ClosePanel() { FirstChoiceDone(); }

void LanguageSelection::FirstChoiceDone() {
    if (playerPrefz::GetLanguageSettingsPref() != 0) return;
    if (auto* bonus = dailyBonus_MainObj.get())
        if (auto* screen = bonus->dailyBonusGO.get()) screen->SetActive(true);
    // Recorded even when no bonus screen is linked, so a missing reference does not keep the first
    // choice open.
    playerPrefz::SetLanguageSettingsPref();
}
