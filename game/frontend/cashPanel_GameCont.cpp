#include "game/frontend/cashPanel_GameCont.h"

#include "engine/core/type_builder.h"
#include "game/core/playerPrefz.h"
#include "game/economy/shop_script_gen.h"
#include "game/missions/ui_new_pause.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"

HALLPASS_COMPONENT(cashPanel_GameCont, "cashPanel_GameCont") {
    type.Field("panelMain", &cashPanel_GameCont::panelMain)
        .Field("UNP", &cashPanel_GameCont::UNP)
        .Op("watchVideo", &cashPanel_GameCont::watchVideo);
}

void cashPanel_GameCont::OnEnable() {
    if (auto* main = panelMain.get()) main->SetActive(true);
}

void cashPanel_GameCont::watchVideo() {
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent(OrvoAnalyticsEvent::WatchVideoEarnCoins);
    auto* ads = OrvoAdsManager::Instance();
    if (!ads) return;
    // The reward is the player's once the video is watched, so it needs nothing of this panel;
    // the pause menu is held weakly and rewritten only while it exists.
    ads->ShowRewardedVideo(PlaceholderName::RewardedLocation1, [pause = UNP](std::string, std::string) {
        playerPrefz::addCash(kReward);
        if (auto* shop = shop_script_gen::instance.get()) shop->refreshCash();
        if (auto* menu = pause.get()) menu->refreshCash();
    });
}
