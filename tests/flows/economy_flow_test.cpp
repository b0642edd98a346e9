// The inventory's rewarded-video unlock through the ad network's own screens, on a fresh install:
// watched to the end it unlocks the entry asked for and pays no cash; closed early nothing.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/core/playerPrefz.h"
#include "packages/ad_mediation/sdk.h"

namespace flows {
namespace {

class EconomyFlowTest : public GameFlowTest {
protected:
    void AdsAsUsual() override { ad_mediation::Sdk::settings().noFill = false; }
};

TEST_F(EconomyFlowTest, ARewardedVideoUnlocksTheSelectedWeaponOnlyWhenWatchedToTheEnd) {
    LaunchToMenu();
    Click("AdConsent/Box/Accept");
    ASSERT_TRUE(RunUntilOnline([] { return ad_mediation::Sdk::IsInterstitialAdLoaded() && ad_mediation::Sdk::IsRewardedAdLoaded(); }, 5));
    WaitForTheMenu();
    Click("MenuCanvas/MainMenu/Inventory");
    RunSeconds(2.1f);
    Click("AdInterstitial/Close");
    world_->Frame(kFrame);
    const std::string inv = "MenuCanvas/MainMenu/InventoryPanel/";

    // Closed early: nothing unlocked.
    Click(inv + "ItemList/Boxes/Weapon4");
    Click(inv + "Actions/WatchVideo");
    ASSERT_TRUE(Active("AdRewardedVideo"));
    EXPECT_EQ(ad_mediation::Sdk::ShowingPlacement(), "MainMenuRewarded");
    RunSeconds(2);
    Click("AdRewardedVideo/Close");
    RunSeconds(5);
    EXPECT_FALSE(playerPrefz::weaponIsUnlocked(4));
    EXPECT_TRUE(Active(inv + "Actions/Buy"));

    // Watched to the end: weapon 4 is the player's, free, and not equipped.
    ASSERT_TRUE(RunUntilOnline([] { return ad_mediation::Sdk::IsRewardedAdLoaded(); }, 5));
    Click(inv + "Actions/WatchVideo");
    RunSeconds(6.5f);
    Click("AdRewardedVideo/Close");
    world_->Frame(kFrame);
    EXPECT_TRUE(playerPrefz::weaponIsUnlocked(4));
    EXPECT_EQ(playerPrefz::getCash(), 0);
    EXPECT_NE(playerPrefz::getWeapon(), 4);
    EXPECT_TRUE(Active(inv + "Actions/Equip"));
    EXPECT_FALSE(Active(inv + "Actions/Buy"));
}

}  // namespace
}  // namespace flows
