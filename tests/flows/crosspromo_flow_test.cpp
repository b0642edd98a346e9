// Cross-promotion over a whole launch, played through the screen: the promoted games' icons
// rotate over the menu; with no interstitial in the ad network, play shows the maker's own
// interstitial with the ad banner hidden, and the banner comes back when the player closes it;
// its install button opens the store page.
#include <gtest/gtest.h>

#include "flow_fixture.h"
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

}  // namespace
}  // namespace flows
