// The services at launch, on the shipped scenes against the real loopback server: the
// configuration fetched once, the three launch events at the collector once per launch, and one
// set of services in the process whatever reloads the loader scene.
#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/core/playerPrefz.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAllPluginsDonotDestroy.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/services/OrvoLogsManager.h"
#include "packages/ad_mediation/sdk.h"

namespace flows {
namespace {

constexpr const char* kDocument = "/OrvoAnalytics/com.hallpass.game.json";

class ServicesFlowTest : public GameFlowTest {
protected:
    size_t Collected(const std::string& name) {
        const auto names = services_.server.collector().Names();
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    // The collector is a real server on another thread: wait on the wall clock, with room for a
    // loaded machine, not on a fixed number of headless frames.
    bool LaunchEventsArrived(size_t times) {
        const auto arrived = [&] {
            return Collected("GameLaunch_com.hallpass.game") >= times && Collected("VersionNo_0.1.0") >= times &&
                   Collected("DomainName_TAVO_DOT_COM") >= times;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline)
            if (RunUntilOnline(arrived, 1)) return true;
        return false;
    }
    static void ExpectOneSetOfServices() {
        auto& world = engine::World::Current();
        EXPECT_EQ(world.FindObjectsOfType<OrvoAllPluginsDonotDestroy>().size(), 1u);
        EXPECT_EQ(world.FindObjectsOfType<OrvoLogsManager>().size(), 1u);
        EXPECT_EQ(world.FindObjectsOfType<OrvoAdsManager>().size(), 1u);
        EXPECT_EQ(world.FindObjectsOfType<OrvoAnalyticsManager>().size(), 1u);
    }
};

TEST_F(ServicesFlowTest, TheLaunchFetchesTheConfigurationAndItsEventsArriveOnce) {
    LaunchToMenu();
    EXPECT_EQ(services_.server.Hits(kDocument), 1u);
    EXPECT_TRUE(engine::Log::Contains("OrvoLogsManager: OrvoAnalyticsManager: Analytics are enabled From Server Side"));
    auto* analytics = OrvoAnalyticsManager::Instance();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->_adAnalyticsIDS._AnalyticsAppID, "HALLPASS-LOOPBACK-ANALYTICS");
    ASSERT_TRUE(LaunchEventsArrived(1));
    EXPECT_EQ(services_.server.collector().Events().front().app, "HALLPASS-LOOPBACK-ANALYTICS");
    ExpectOneSetOfServices();

    // Delete-all, and the way back to the splash, load the loader scene again.
    WaitForTheMenu();
    Click("MenuCanvas/MainMenu/DeleteAll");
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10));
    RunSeconds(1);
    ExpectOneSetOfServices();
    At("SceneFlow")->SendMessage("ToSplash", {}, true);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 0; }, 1));
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10));
    RunSeconds(2);
    ExpectOneSetOfServices();
    EXPECT_EQ(OrvoAnalyticsManager::Instance(), analytics);
    EXPECT_EQ(services_.server.Hits(kDocument), 1u);
    EXPECT_EQ(Collected("GameLaunch_com.hallpass.game"), 1u);
    EXPECT_EQ(Collected("DomainName_TAVO_DOT_COM"), 1u);

    // A new process is a new launch.
    LaunchToMenu();
    ASSERT_TRUE(LaunchEventsArrived(2));
    EXPECT_EQ(services_.server.Hits(kDocument), 2u);
}

TEST_F(ServicesFlowTest, WithTheServerDownTheBuiltInDocumentDecidesAndTheEventsWait) {
    services_.server.Stop();
    LaunchToMenu();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "OrvoLogsManager: OrvoAnalyticsServerController: Cannot connect to destination host"));
    auto* analytics = OrvoAnalyticsManager::Instance();
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(analytics->_adAnalyticsIDS._AnalyticsAppID, "HALLPASS-BUILTIN-ANALYTICS");
    RunSeconds(1);
    EXPECT_EQ(analytics_sdk::Analytics::CurrentOutbox().pending.size(), 3u);

    // Next launch, the server is back: the waiting events go out with the new ones.
    ASSERT_TRUE(services_.server.Start());
    services_.Point();
    LaunchToMenu();
    ASSERT_TRUE(LaunchEventsArrived(2));
    EXPECT_EQ(services_.server.collector().Events().size(), 6u);
}

// A first launch with an ad network that fills: the consent dialog, then the banner, then the
// interstitial that the play button asks for, closed by the player.
class AdsFlowTest : public GameFlowTest {
protected:
    void AdsAsUsual() override {
        ad_mediation::Sdk::settings().noFill = false;
    }
};

TEST_F(AdsFlowTest, ConsentThenTheBannerThenTheInterstitialAtPlay) {
    LaunchToMenu();
    ASSERT_TRUE(Active("AdConsent"));
    Click("AdConsent/Box/Accept");
    ASSERT_TRUE(RunUntilOnline([] {
        auto* ads = OrvoAdsManager::Instance();
        return ads && ads->bannerAdView && ads->bannerAdView->IsVisible() && ad_mediation::Sdk::IsInterstitialAdLoaded();
    }, 5));
    EXPECT_TRUE(Active("AdBanner"));
    EXPECT_EQ(ad_mediation::Sdk::UserConsent(), std::optional<bool>(true));

    WaitForTheMenu();
    Click("MenuCanvas/MainMenu/Play");
    ASSERT_TRUE(Active("AdInterstitial"));
    EXPECT_EQ(ad_mediation::Sdk::ShowingPlacement(), "MainMenu");
    RunSeconds(2.1f);
    Click("AdInterstitial/Close");
    world_->Frame(kFrame);
    EXPECT_FALSE(Active("AdInterstitial"));
    RunSeconds(1);
    EXPECT_TRUE(InGameplayMode());

    // The next launch does not ask again.
    LaunchToMenu();
    EXPECT_FALSE(Active("AdConsent"));
}

// The menu's cash video, asked for and watched through the ad network's own screens: paid once
// when watched to the end, not at all when closed early.
TEST_F(AdsFlowTest, TheCashVideoPaysOnceWhenWatchedToTheEndAndNothingWhenClosedEarly) {
    LaunchToMenu();
    Click("AdConsent/Box/Accept");
    ASSERT_TRUE(RunUntilOnline([] {
        return ad_mediation::Sdk::IsInterstitialAdLoaded() && ad_mediation::Sdk::IsRewardedAdLoaded();
    }, 5));
    WaitForTheMenu();
    const std::string panel = "MenuCanvas/MainMenu/InventoryPanel/CashPanel/Main/";
    Click("MenuCanvas/MainMenu/Inventory");
    ASSERT_TRUE(Active("AdInterstitial"));  // the menu's interstitial comes first
    RunSeconds(2.1f);
    Click("AdInterstitial/Close");
    world_->Frame(kFrame);
    const int32_t cash = playerPrefz::getCash();

    Click("MenuCanvas/MainMenu/InventoryPanel/GetCash");  // the inventory's cash panel
    Click(panel + "WatchVideo");
    ASSERT_TRUE(Active("AdRewardedVideo"));
    EXPECT_EQ(ad_mediation::Sdk::ShowingPlacement(), "RewardedLocation1");
    RunSeconds(4.5f);
    EXPECT_EQ(playerPrefz::getCash(), cash);  // not before the countdown ends
    RunSeconds(1);
    EXPECT_EQ(playerPrefz::getCash(), cash + 100);
    RunSeconds(1);
    Click("AdRewardedVideo/Close");
    world_->Frame(kFrame);
    EXPECT_FALSE(Active("AdRewardedVideo"));
    EXPECT_EQ(playerPrefz::getCash(), cash + 100);

    ASSERT_TRUE(RunUntilOnline([] { return ad_mediation::Sdk::IsRewardedAdLoaded(); }, 5));
    Click(panel + "WatchVideo");
    RunSeconds(2);
    Click("AdRewardedVideo/Close");
    RunSeconds(5);
    EXPECT_EQ(playerPrefz::getCash(), cash + 100);
    EXPECT_TRUE(RunUntilOnline([&] {
        const auto names = services_.server.collector().Names();
        return std::count(names.begin(), names.end(), "watch_video_EarnCoins") == 2;
    }, 10)) << "each ask is an analytics event";
    // The payment is in the store: the next launch has it.
    LaunchToMenu();
    EXPECT_EQ(playerPrefz::getCash(), cash + 100);
}

}  // namespace
}  // namespace flows
