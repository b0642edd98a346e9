// The services facades: reached through Instance (empty without a manager), placements named by
// their member names, and every call recorded in order.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/services/PlaceholderName.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/services/services_probe.h"

namespace {

using P = PlaceholderName;

// Each test gets a new world and a new probe, but the log and the two SDKs are global, so they are
// reset around every test.
class FacadesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        services_test::ServicesProbe::NewProcess();
    }
    // The SDKs are reset again afterwards, so that a launch begun by a manager here does not reach
    // the next test.
    void TearDown() override { services_test::ServicesProbe::NewProcess(); }
    game_test::TempStore store;
    engine::World world;
    services_test::ServicesProbe probe;
};

// The number and the text of every placement are both fixed here: the number is what a cast
// yields, the text is the identifier passed on to the services.
TEST_F(FacadesTest, PlacementIdentifiersAreTheMemberNames) {
    struct Case {
        P p;
        int value;
        const char* id;
    } cases[] = {
        {P::NONE, -1, "NONE"}, {P::MainMenu, 0, "MainMenu"}, {P::Level_Start, 1, "Level_Start"},
        {P::Item_Store, 2, "Item_Store"}, {P::Level_Complete, 3, "Level_Complete"}, {P::Game_Over, 4, "Game_Over"},
        {P::Settings, 5, "Settings"}, {P::HomeBtn, 6, "HomeBtn"}, {P::RetryBtn, 7, "RetryBtn"}, {P::Pause, 8, "Pause"},
        {P::Location1, 9, "Location1"}, {P::Location2, 10, "Location2"}, {P::Location3, 11, "Location3"},
        {P::Location4, 12, "Location4"}, {P::MainMenuRewarded, 13, "MainMenuRewarded"},
        {P::LvlSelectionRewarded, 14, "LvlSelectionRewarded"}, {P::ItemSelectionRewarded, 15, "ItemSelectionRewarded"},
        {P::LvlRetryRewarded, 16, "LvlRetryRewarded"}, {P::RewardedLocation1, 17, "RewardedLocation1"},
        {P::RewardedLocation2, 18, "RewardedLocation2"}, {P::RewardedLocation3, 19, "RewardedLocation3"},
        {P::Orvo_Banner, 20, "Orvo_Banner"}, {P::Quit, 21, "Quit"},
    };
    // The table must have as many rows as the enum has names, so adding a member without adding a
    // row fails.
    EXPECT_EQ(std::size(cases), engine::EnumNames<P>::values.size());
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.p), c.value);
        EXPECT_EQ(PlaceholderNameId(c.p), c.id);
    }
    // A value without a member falls back to its number as text, so 42 gives "42" and not an empty
    // identifier.
    EXPECT_EQ(PlaceholderNameId(static_cast<P>(42)), "42");
}

TEST_F(FacadesTest, InstancesAreEmptyWithoutAManager) {
    EXPECT_EQ(OrvoAdsManager::Instance(), nullptr);
    EXPECT_EQ(OrvoAnalyticsManager::Instance(), nullptr);
    EXPECT_EQ(CrossPromoClientController::Instance(), nullptr);
}

// The test walks through one launch: the first managers register, calls are recorded, a second
// pair arrives and removes itself, and finally the registered ads manager is destroyed.
TEST_F(FacadesTest, ManagersRegisterSurviveSceneChangesAndTheFirstOneStays) {
    auto* adsObject = world.CreateObject("OrvoAdsManager");
    auto* ads = adsObject->AddComponent<OrvoAdsManager>();
    auto* analyticsObject = world.CreateObject("OrvoAnalyticsManager");
    auto* analytics = analyticsObject->AddComponent<OrvoAnalyticsManager>();
    ASSERT_EQ(OrvoAdsManager::Instance(), ads);
    ASSERT_EQ(OrvoAnalyticsManager::Instance(), analytics);
    // The flag tells the manager that registered itself from a later duplicate, for which it stays
    // false.
    EXPECT_TRUE(analytics->isFromAwake);
    EXPECT_TRUE(adsObject->scene()->persistent);
    EXPECT_TRUE(analyticsObject->scene()->persistent);

    services_test::SwitchAnalyticsOn(*analytics);
    // Events already in the outbox are marked as seen, so the event list below starts from here.
    // Interstitials are read from the log instead and are not affected by this call.
    probe.Clear();
    ads->ShowInterstitial(P::Settings);
    ads->showBanner();
    // The level number loses its sign in the event name, so -4 gives "level_4_complete"; without a
    // number the name uses 0. A plain string is sent as it stands.
    analytics->LogEvent(OrvoAnalyticsEvent::LevelComplete, -4);
    analytics->LogEvent(OrvoAnalyticsEvent::LevelComplete);
    analytics->LogEvent("settings_music_False");
    ads->ShowInterstitial(P::Orvo_Banner);
    ads->hideBanner();

    // Requests are recorded even though no ad is ready to show; both also leave the "not been
    // cached" line, hence the count of 2.
    EXPECT_EQ(probe.Interstitials(), (std::vector<std::string>{"Settings", "Orvo_Banner"}));
    EXPECT_EQ(engine::Log::Count("[Yodo1 Mas] Interstitial ad has not been cached."), 2u);
    EXPECT_FALSE(ads->_isDevBannerHide);  // no banner yet: the banner calls change nothing
    EXPECT_EQ(probe.Events(), (std::vector<std::string>{"level_4_complete", "level_0_complete", "settings_music_False"}));

    // A second set (the loader scene loaded again) removes itself; the first keeps the launch.
    auto* secondObject = world.CreateObject("OrvoAdsManager2");
    secondObject->AddComponent<OrvoAdsManager>();
    auto* secondAnalyticsObject = world.CreateObject("OrvoAnalyticsManager2");
    auto* secondAnalytics = secondAnalyticsObject->AddComponent<OrvoAnalyticsManager>();
    EXPECT_EQ(OrvoAdsManager::Instance(), ads);
    EXPECT_EQ(OrvoAnalyticsManager::Instance(), analytics);
    // The duplicate can still be read at this point, because its object is not removed until the
    // next frame.
    EXPECT_FALSE(secondAnalytics->isFromAwake);
    // These references turn false once their objects are destroyed. The raw pointers above would
    // dangle after the frame and must not be used for the check.
    const engine::Ref<engine::GameObject> second = secondObject, secondAnalyticsRef = secondAnalyticsObject;
    world.Frame();
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondAnalyticsRef);
    // Once the registered manager is destroyed the facade is empty again, so callers have to test
    // Instance for null during shutdown too.
    world.Destroy(adsObject);
    world.Frame();
    EXPECT_EQ(OrvoAdsManager::Instance(), nullptr);
}

// Activating the object wakes the manager within the same call: Instance finds it without a frame
// in between.
TEST_F(FacadesTest, AnInactiveManagerIsNotReachedUntilItWakes) {
    auto* object = world.CreateObject("Ads");
    object->SetActive(false);
    auto* ads = object->AddComponent<OrvoAdsManager>();  // not awake yet: nothing registered it
    EXPECT_EQ(OrvoAdsManager::Instance(), nullptr);     // an inactive manager is not found
    object->SetActive(true);
    EXPECT_EQ(OrvoAdsManager::Instance(), ads);
}

// The caller gets neither success nor failure, just a log line, so code that waits for the
// callback would wait forever. Ask HasRewardedVideo first.
TEST_F(FacadesTest, ARewardedVideoThatIsNotReadyNeverCallsBack) {
    auto* ads = world.CreateObject("Ads")->AddComponent<OrvoAdsManager>();
    int calls = 0;
    EXPECT_FALSE(ads->HasRewardedVideo());
    ads->ShowRewardedVideo(P::MainMenuRewarded, [&](std::string, std::string) { ++calls; });
    // Frames are run so that a delayed callback would have time to arrive and be counted.
    world.RunFrames(120);
    EXPECT_EQ(calls, 0);
    // The callback is not kept either, so a video that becomes ready later cannot fire this old
    // request.
    EXPECT_FALSE(ads->tmpOnRewardedComplete);
    // The text ends with the placement's identifier, here "MainMenuRewarded" after "_On".
    EXPECT_TRUE(engine::Log::Contains("Rewarded_Video_Not_Available_OnMainMenuRewarded"));
}

TEST_F(FacadesTest, CrossPromoFirstPresenterWinsAndHideIconsCollapsesThePanel) {
    auto* root = world.CreateObject("CrossPromo");
    auto* panel = world.CreateObject("Panel", &root->transform());
    auto* controller = root->AddComponent<CrossPromoClientController>();
    controller->_CrossPromoPannel = panel;
    ASSERT_EQ(CrossPromoClientController::Instance(), controller);

    // The later presenter is gone after one frame and the first stays registered, so exactly one
    // is left in the world.
    auto* late = world.CreateObject("CrossPromoLate");
    late->AddComponent<CrossPromoClientController>();
    world.Frame();
    EXPECT_EQ(CrossPromoClientController::Instance(), controller);
    EXPECT_EQ(world.FindObjectsOfType<CrossPromoClientController>().size(), 1u);

    controller->HideIcons();
    // The second call checks that hiding twice is harmless: the scale stays at exactly zero.
    controller->HideIcons();
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(0, 0, 0));
}

}  // namespace
