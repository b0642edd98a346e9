/*
 * Shows the stored profile stats as texts and bars, reading them afresh each time the screen is
 * enabled or Refresh is called.
 */
#include "game/economy/characterProfileUI.h"

#include <cstdint>

#include "engine/core/type_builder.h"
#include "game/economy/characterProfile.h"
#include "game/services/OrvoAnalyticsManager.h"

HALLPASS_COMPONENT(characterProfileUI, "characterProfileUI") {
    type.Field("lev", &characterProfileUI::lev)
        .Field("levBar", &characterProfileUI::levBar)
        .Field("detBars", &characterProfileUI::detBars)
        .Field("detNums", &characterProfileUI::detNums)
        .Field("barLevel", &characterProfileUI::barLevel)
        .Field("barLevelCollective", &characterProfileUI::barLevelCollective)
        .Op("Refresh", &characterProfileUI::Refresh);
}

void characterProfileUI::OnEnable() {
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent(std::string("character_profile_button"));
    Refresh();
}

void characterProfileUI::Refresh() {
    // Held in 64 bits so that the sum of three large 32-bit stats cannot overflow.
    const int64_t stats[3] = {characterProfile::strength(), characterProfile::stamina(), characterProfile::charm()};
    const int64_t total = stats[0] + stats[1] + stats[2];
    // A limit of 0 or less gives an empty bar instead of a division by zero; a total of 15 against
    // 30 gives 0.5.
    if (auto* bar = levBar.get()) bar->fillAmount = barLevelCollective > 0 ? static_cast<float>(total) / barLevelCollective : 0;
    // Integer division drops the remainder: stats 4, 3 and 4 total 11, 11 / 3 is 3, and the text
    // is "Lv.4".
    if (auto* text = lev.get()) text->text = "Lv." + std::to_string(total / 3 + 1);
    for (size_t i = 0; i < 3; ++i) {
        if (i < detBars.size())
            if (auto* bar = detBars[i].get()) bar->fillAmount = barLevel > 0 ? static_cast<float>(stats[i]) / barLevel : 0;
        if (i < detNums.size())
            if (auto* text = detNums[i].get()) text->text = std::to_string(stats[i]);
    }
}
