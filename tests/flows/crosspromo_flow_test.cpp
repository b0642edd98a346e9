// Cross-promotion over a whole launch, played through the screen: the promoted games' icons
// rotate over the menu; with no interstitial in the ad network, play shows the maker's own
// interstitial with the ad banner hidden, and the banner comes back when the player closes it;
// its install button opens the store page.
#include <algorithm>

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/services/CrossPromoBanner.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/CrossPromoInterstitial.h"
#include "game/services/OrvoAdsManager.h"

namespace flows {
namespace {

const std::string kInter = "CrossPromoInterstitialCanvas/InterstitialPanel";

class CrossPromoFlowTest : public GameFlowTest {
protected:
    // Banners fill; interstitials never do.
    void AdsAsUsual() override {
        ad_mediation::Sdk::SetUserConsent(true);
        ad_mediation::Sdk::settings().noFill = false;
        services_.server.ClearRule("/CrossPromotion/EnableController.php");
        services_.server.SetRule("/ads/interstitial.json", tools::ServicesRule().WithStatus(404));
    }
    static bool BannerUp() {
        auto* ads = OrvoAdsManager::Instance();
        return ads && ads->bannerAdView && ads->bannerAdView->IsVisible() && Active("AdBanner");
    }
    void LaunchToLoadedMenu() {
        LaunchToMenu();
        ASSERT_TRUE(RunUntilOnline([] {
            auto* inter = CrossPromoInterstitial::Instance();
            return BannerUp() && inter && inter->isLoaded() && Active("CrossPromoCanvas/CrossPromoPannel");
        }, 30));  // game seconds, each frame with 2 ms of real time for the server
        WaitForTheMenu();
    }
};

TEST_F(CrossPromoFlowTest, IconsRotateOverTheMenuAndPlayShowsThePromotionWithTheBannerHidden) {
    LaunchToLoadedMenu();
    auto* icons = CrossPromoClientController::Instance();
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(At("CrossPromoCanvas/CrossPromoPannel")->transform().localScale(), engine::Vector3(1, 1, 1));
    std::vector<std::string> seen{icons->currentPackage};
    for (int i = 0; i < 4; ++i) {
        RunSeconds(5);
        seen.push_back(icons->currentPackage);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[4]) << "four games in turn, this one's own left out";
    EXPECT_EQ(std::find(seen.begin(), seen.end(), "com.hallpass.game"), seen.end());

    Click("MenuCanvas/MainMenu/Play");
    world_->Frame(kFrame);
    ASSERT_TRUE(Active(kInter)) << "the maker's interstitial stands in";
    EXPECT_FALSE(BannerUp()) << "the banner must not cover it";
    EXPECT_TRUE(OrvoAdsManager::Instance()->crossPromoInterstitialEnabled);
    EXPECT_EQ(At("CrossPromoCanvas/CrossPromoPannel")->transform().localScale(), engine::Vector3(0, 0, 0));
    Click(kInter + "/Close");
    world_->Frame(kFrame);
    EXPECT_FALSE(Active(kInter));
    EXPECT_TRUE(BannerUp()) << "shown again when it closes";
    EXPECT_EQ(CrossPromoInterstitial::Instance()->imprCount, 1);
    RunSeconds(3.1f);
    EXPECT_TRUE(InGameplayMode());
}

TEST_F(CrossPromoFlowTest, InstallOpensTheStorePageOfTheGameShown) {
    LaunchToLoadedMenu();
    const std::string game = CrossPromoInterstitial::Instance()->currentPackage;
    Click("MenuCanvas/MainMenu/Play");
    world_->Frame(kFrame);
    ASSERT_TRUE(Active(kInter));
    const size_t links = engine::Links::Log().size();
    Click(kInter + "/Install");
    world_->Frame(kFrame);
    ASSERT_EQ(engine::Links::Log().size(), links + 1);
    EXPECT_EQ(engine::Links::Log().back().url, "https://play.google.com/store/apps/details?id=" + game);
    EXPECT_FALSE(engine::Links::Log().back().opened) << "recorded; the browser only when the setting allows";
    EXPECT_FALSE(Active(kInter));
    EXPECT_TRUE(BannerUp());
}

// The menu also shows the promotion banner strip and the new-game buttons; tapping the banner
// opens the page of the game it shows, a new-game button asks first, and its download button opens
// that game's store link. Both go away with the menu when play is pressed.
TEST_F(CrossPromoFlowTest, TheMenusBannerAndNewGameButtonsOpenStorePagesAndLeaveWithTheMenu) {
    const std::string strip = "CrossPromoBannerCanvas/CrossPromoBannerPannel";
    const std::string games = "AdsController/NewGameCanvas";
    LaunchToLoadedMenu();
    ASSERT_TRUE(RunUntilOnline([&] { return Active(strip); }, 30)) << "the banners arrive";
    EXPECT_EQ(At(strip)->transform().localScale(), engine::Vector3(1, 1, 1)) << "the menu lets it be seen";
    ASSERT_TRUE(Active(games));
    const std::string packages[] = {"com.orvo.citydrift", "com.orvo.skyrunner", "com.orvo.farmstead"};
    auto shownGame = [&] {  // the one new-game button on screen
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (!Active(games + "/NewGames/NewGame" + std::to_string(i + 1))) continue;
            EXPECT_EQ(shown, -1) << "one at a time";
            shown = i;
        }
        return shown;
    };
    const int first = shownGame();
    ASSERT_NE(first, -1);

    probe_.Clear();
    const std::string shown = CrossPromoBanner::Instance()->currentPackage;
    Click(strip + "/Banner");
    world_->Frame(kFrame);
    ASSERT_FALSE(engine::Links::Log().empty());
    EXPECT_EQ(engine::Links::Log().back().url, "https://play.google.com/store/apps/details?id=" + shown);
    const auto events = probe_.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "cp_banner_clk_" + shown), events.end());

    const size_t links = engine::Links::Log().size();
    Click(games + "/NewGames/NewGame" + std::to_string(first + 1));
    world_->Frame(kFrame);
    ASSERT_TRUE(Active(games + "/NewGamePopup")) << "asks first";
    EXPECT_EQ(engine::Links::Log().size(), links);
    Click(games + "/NewGamePopup/Window/Later");
    world_->Frame(kFrame);
    EXPECT_FALSE(Active(games + "/NewGamePopup"));
    EXPECT_EQ(engine::Links::Log().size(), links) << "later opens nothing";

    // The buttons take turns, each up for 9 s of game time (the first for 15 s after a round).
    ASSERT_TRUE(RunUntil([&] { return shownGame() != first; }, 15.5f));
    const int next = shownGame();
    EXPECT_EQ(next, (first + 1) % 3);
    Click(games + "/NewGames/NewGame" + std::to_string(next + 1));
    world_->Frame(kFrame);
    Click(games + "/NewGamePopup/Window/Now");
    world_->Frame(kFrame);
    EXPECT_FALSE(Active(games + "/NewGamePopup"));
    ASSERT_EQ(engine::Links::Log().size(), links + 1);
    EXPECT_EQ(engine::Links::Log().back().url, "market://details?id=" + packages[next]);

    Click("MenuCanvas/MainMenu/Play");
    RunSeconds(3.1f);
    ASSERT_TRUE(InGameplayMode());
    EXPECT_EQ(At(strip)->transform().localScale(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(Active(games));
}

}  // namespace
}  // namespace flows
