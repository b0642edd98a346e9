// The cross-promotion presenters fed by the real client and the real loopback server: the icon's
// and the banner's rotation every 5 s of real time, the icon panel's states, a second shorter
// delivery, the interstitial's close counting down to "not loaded", and clicks that log their
// event and open the store page.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/links.h"
#include "engine/ui/rect_transform.h"
#include "game/services/CrossPromoBanner.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/CrossPromoInterstitial.h"
#include "game/services/OrvoAdsManager.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "tests/game/services/crosspromo_fixture.h"
#include "tests/game/services/services_probe.h"

namespace {

using services_test::kPromoted;
using Screen = CrossPromoClientController::ScreeName;
using C = CrossPromotionServerController;

// Three small canvases stand for the icon panel, the banner and the interstitial. Tests then drive
// the presenters by real deliveries, by passing time or by calling their methods directly. The raw
// pointers below lead into the base fixture's world and are good only as long as that world lives.
class PresentersTest : public services_test::CrossPromoTest {
protected:
    // The base goes first because everything after it creates objects in its world. The probe is
    // cleared only after analytics is switched on, so the events a test reads begin with its own
    // actions.
    void SetUp() override {
        CrossPromoTest::SetUp();
        services_test::ServicesProbe::NewProcess();
        engine::Links::ClearLog();
        analytics = world->CreateObject("OrvoAnalyticsManager")->AddComponent<OrvoAnalyticsManager>();
        services_test::SwitchAnalyticsOn(*analytics);
        probe.Clear();

        auto* canvas = world->CreateObject("CrossPromoCanvas");
        panel = world->CreateObject("Pannel", &canvas->transform());
        panel->AddComponent<engine::RectTransform>();
        auto* iconObject = world->CreateObject("Icon", &panel->transform());
        iconImage = iconObject->AddComponent<engine::Image>();
        auto* iconButton = iconObject->AddComponent<engine::Button>();
        badge = world->CreateObject("Badge", &panel->transform())->AddComponent<engine::Image>();
        hide = world->CreateObject("Hide", &panel->transform());
        icons_ = canvas->AddComponent<CrossPromoClientController>();
        icons_->_crossPromoBtn = iconButton;
        icons_->_Bagde = badge;
        icons_->_CrossPromoPannel = panel;
        icons_->_hideButton = hide;
        // One row per screen: whether the close button shows, the anchor preset, the position and
        // the size. The panel test reads these numbers back, for example (80, 120) and 120 by 110
        // for GamePlay, so a change here must be made there too.
        icons_->_crossPromoModel = {
            {Screen::MainMenu, CrossPromoClientController::StatusOfCrossButtonShow::YES, AnchorPresets::TopRight, {-95, -95, 0}, {150, 150}},
            {Screen::Loading, CrossPromoClientController::StatusOfCrossButtonShow::NO, AnchorPresets::TopRight, {-95, -95, 0}, {150, 150}},
            {Screen::GamePlay, CrossPromoClientController::StatusOfCrossButtonShow::NO, AnchorPresets::MiddleLeft, {80, 120, 0}, {120, 110}},
            {Screen::ItemSelection, CrossPromoClientController::StatusOfCrossButtonShow::NO, AnchorPresets::BottomLeft, {90, 90, 0}, {130, 130}},
        };

        auto* bannerCanvas = world->CreateObject("CrossPromoBannerCanvas");
        bannerPanel = world->CreateObject("Pannel", &bannerCanvas->transform());
        auto* bannerObject = world->CreateObject("Banner", &bannerPanel->transform());
        bannerImage = bannerObject->AddComponent<engine::Image>();
        banner = bannerCanvas->AddComponent<CrossPromoBanner>();
        banner->_crossPromoBtn = bannerObject->AddComponent<engine::Button>();
        banner->_CrossPromoPannel = bannerPanel;

        auto* interCanvas = world->CreateObject("CrossPromoInterstitialCanvas");
        interPanel = world->CreateObject("Panel", &interCanvas->transform());
        // The panel starts inactive, so an active panel in a test can only come from
        // showInterstitial.
        interPanel->SetActive(false);
        interstitial = interCanvas->AddComponent<CrossPromoInterstitial>();
        interstitial->_interstitialPanel = interPanel;
        interstitial->_adImage = world->CreateObject("AdImage", &interPanel->transform())->AddComponent<engine::Image>();
        interstitial->_installButton = world->CreateObject("Install", &interPanel->transform())->AddComponent<engine::Button>();
        // These two events are static and outlive the fixture, while the handlers capture this.
        // They are added under this as their key so that TearDown can remove exactly them.
        CrossPromoInterstitial::_onAdOpening.Add(this, [this](const std::string& t) { opened.push_back(t); });
        CrossPromoInterstitial::_onAdClosed.Add(this, [this](const std::string& t) { closed.push_back(t); });
        world->Frame();  // first updates: the presenters listen from here on
    }
    // The handlers go before the base is torn down, since they write into this fixture's vectors.
    // The time scale is static state that one test sets to 0, so it returns to 1 for whichever
    // test follows.
    void TearDown() override {
        CrossPromoInterstitial::_onAdOpening.Remove(this);
        CrossPromoInterstitial::_onAdClosed.Remove(this);
        engine::Time::SetTimeScale(1);
        CrossPromoTest::TearDown();
        services_test::ServicesProbe::NewProcess();
    }
    // The shipped pictures, delivered by the client from the loopback server.
    void Deliver() {
        // Waits until each of the three lists has been delivered at least once. A failed ASSERT
        // leaves only this helper, not the test that called it.
        Client();
        ASSERT_TRUE(RunUntil([&] { return !icons.empty() && !interstitials.empty() && !banners.empty(); }));
    }
    // Frames until `seconds` of real (unscaled) time have passed, whatever the time scale.
    void RealSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product landing just under a whole number
        // does not lose one: 5.1 s gives 306 frames and 10.1 s gives 606.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60.0f);
    }
    std::vector<std::string> Events() const { return probe.Events(); }

    OrvoAnalyticsManager* analytics = nullptr;
    services_test::ServicesProbe probe;
    engine::GameObject* panel = nullptr;
    engine::GameObject* hide = nullptr;
    engine::GameObject* bannerPanel = nullptr;
    engine::GameObject* interPanel = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Image* badge = nullptr;
    engine::Image* bannerImage = nullptr;
    // The trailing underscore keeps the presenter apart from the base's icons, which collects the
    // icon lists delivered so far.
    CrossPromoClientController* icons_ = nullptr;
    CrossPromoBanner* banner = nullptr;
    CrossPromoInterstitial* interstitial = nullptr;
    // Each event adds the text it was raised with, so the sizes count openings and closings.
    std::vector<std::string> opened, closed;
};

// Before the delivery both panels are inactive, and the icon panel is also scaled to zero with its
// images disabled. The rotation is then watched first at time scale 1 and next at 0, where a timer
// running on scaled time would stand still.
TEST_F(PresentersTest, IconAndBannerRotateEveryFiveSecondsOfRealTimeAtTimeScaleZeroAndOne) {
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(0, 0, 0));
    EXPECT_FALSE(iconImage->enabled());
    EXPECT_FALSE(badge->enabled());
    EXPECT_FALSE(bannerPanel->activeSelf());
    Deliver();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(iconImage->enabled() && badge->enabled());
    EXPECT_EQ(engine::Log::Count("OrvoLogsManager: CrossPromoClientController: onCrossPromoIconLoaded"), 1u);
    EXPECT_EQ(engine::Log::Count("OrvoLogsManager: CrossPromoBanner: onCrossPromoBannerLoaded"), 1u);

    // Every change of the shown application, with the real time it happened at.
    struct Change {
        double at;
        std::string package;
    };
    std::vector<Change> iconChanges, bannerChanges;
    // Adds an entry only when the shown package differs from the last one recorded. The time is
    // read after the frame, so it is exact only to within a frame.
    auto watch = [&](float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            world->Frame(1.0f / 60.0f);
            const double now = engine::Time::realtimeSinceStartup();
            if (iconChanges.empty() || iconChanges.back().package != icons_->currentPackage)
                iconChanges.push_back({now, icons_->currentPackage});
            if (bannerChanges.empty() || bannerChanges.back().package != banner->currentPackage)
                bannerChanges.push_back({now, banner->currentPackage});
        }
    };
    // Six frames are enough to give both lists their starting entry, because an empty list takes
    // whatever is shown at that moment.
    watch(0.1f);
    engine::Time::SetTimeScale(1);
    watch(21);
    // Entries below this index were seen at scale 1. The count comes from the icon's list and
    // serves only to label failures in both lists.
    const size_t atScaleOne = iconChanges.size();
    engine::Time::SetTimeScale(0);
    watch(21);
    // The watching lasts 0.1 + 21 + 21 = 42.1 s, which holds at least eight changes 5 s apart.
    // With the starting entry that makes the nine required here.
    for (const auto* changes : {&iconChanges, &bannerChanges}) {
        ASSERT_GE(changes->size(), 9u);
        // The watch may begin at any application, so the expected order is counted from the one
        // seen first. Starting at index 2 of four, the next entries must be 3, 0, 1 and so on.
        const size_t first = std::find(kPromoted.begin(), kPromoted.end(), changes->front().package) - kPromoted.begin();
        // Gaps are compared with a tolerance of one and a half frames, 0.025 s, because both ends
        // are read at whole frames and their distance can be off by one.
        for (size_t i = 1; i < changes->size(); ++i) {
            SCOPED_TRACE(i < atScaleOne ? "time scale 1" : "time scale 0");
            EXPECT_EQ((*changes)[i].package, kPromoted[(first + i) % kPromoted.size()]);
            // (The first entry is when watching began, not when that application came up.)
            if (i > 1) EXPECT_NEAR((*changes)[i].at - (*changes)[i - 1].at, 5.0, 1.5 / 60) << "every 5 s of real time";
        }
    }
    EXPECT_EQ(icons_->currentURL, "https://play.google.com/store/apps/details?id=" + icons_->currentPackage);
    // currentIndex already names the application that comes next, so the one on screen is one step
    // back. Adding the size before taking off 1 keeps the unsigned value from dropping below zero:
    // index 0 of four gives 3.
    const size_t shown = (icons_->currentIndex + kPromoted.size() - 1) % kPromoted.size();
    EXPECT_EQ(iconImage->sprite, icons_->apps()[shown].icon);
    EXPECT_EQ(icons_->apps()[shown].packageName, icons_->currentPackage);
}

TEST_F(PresentersTest, OneApplicationKeepsShowingTheSameOne) {
    // This game's own package is left out of the delivery, so a document of two names leaves a
    // single application to rotate.
    Rule("MoreApps.json", tools::ServicesRule().WithBody(R"({"Group_A": ["com.hallpass.game", "com.orvo.skyrunner"]})"));
    Deliver();
    // Each round is a little longer than one interval, so the rotation has come due each time.
    // With one application the next index wraps straight back to 0.
    for (int i = 0; i < 3; ++i) {
        RealSeconds(5.1f);
        EXPECT_EQ(icons_->currentPackage, "com.orvo.skyrunner");
        EXPECT_EQ(banner->currentPackage, "com.orvo.skyrunner");
        EXPECT_EQ(icons_->currentIndex, 0);
    }
}

// Two separate switches decide what the player sees: the delivery and the close button change
// whether the panel is active, while ShowIcons and HideIcons change its scale between one and
// zero. The panel is visible only when both agree.
TEST_F(PresentersTest, ThePanelIsOnScreenOnlyWhenDeliveredShownAndNotClosedByThePlayer) {
    auto* rect = panel->GetComponent<engine::RectTransform>();
    // Hiding before the list arrives is the order that matters here: the later delivery must not
    // undo it.
    icons_->HideIcons();
    Deliver();
    EXPECT_TRUE(panel->activeSelf()) << "the delivery activates it";
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(0, 0, 0)) << "but does not make it visible";

    icons_->ShowIcons(Screen::GamePlay);
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(1, 1, 1));
    // MiddleLeft puts anchor and pivot alike at the left edge and half the height, so the position
    // (80, 120) is measured from there.
    EXPECT_EQ(rect->anchorMin, engine::Vector2(0, 0.5f));
    EXPECT_EQ(rect->pivot, engine::Vector2(0, 0.5f));
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(80, 120));
    EXPECT_EQ(rect->sizeDelta, engine::Vector2(120, 110));
    EXPECT_FALSE(hide->activeSelf()) << "GamePlay hides the close button";
    icons_->ShowIcons(Screen::MainMenu);
    EXPECT_TRUE(hide->activeSelf());
    EXPECT_EQ(rect->anchorMax, engine::Vector2(1, 1));

    icons_->HideIcons();
    // The value 7 matches no row of the model, so no layout is applied and the MainMenu values
    // from the call before must remain.
    icons_->ShowIcons(static_cast<Screen>(7));
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(1, 1, 1)) << "an unknown screen only rescales";
    EXPECT_EQ(rect->anchoredPosition, engine::Vector2(-95, -95)) << "keeping the last layout";

    icons_->HideBtnClick();
    EXPECT_TRUE(icons_->HideFlag);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(hide->activeSelf());
    // 606 frames cover two rotations. Each of them changes the shown application, and neither may
    // activate the panel the player closed.
    RealSeconds(10.1f);
    EXPECT_FALSE(panel->activeSelf()) << "the rotation goes on without bringing it back";
    const std::string rotated = icons_->currentPackage;
    // This call undoes the player's closing: it clears the flag and activates the panel and its
    // close button again.
    icons_->ShowIconsAfterHiddenInterval();
    EXPECT_FALSE(icons_->HideFlag);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(hide->activeSelf());
}

TEST_F(PresentersTest, ASecondShorterDeliveryNeverIndexesPastItsEnd) {
    Deliver();
    RealSeconds(10.1f);  // the icon and the banner are at the third of four
    // The first application left the index at 1 and two changes moved it to 3. That lies past the
    // end of the list of two raised below, which is the case under test.
    ASSERT_EQ(icons_->currentIndex, 3);
    // Closing is what moves the interstitial on, even without a showing before it. Two closings
    // take its index from 0 to 2, past the end of the one-entry list to come.
    for (int i = 0; i < 2; ++i) interstitial->hideInterstitial();
    ASSERT_EQ(interstitial->currentIndex, 2);

    std::vector<AppDetails> two(icons.front().begin(), icons.front().begin() + 2);
    // The lists are raised on the client's events by hand, so the shorter delivery needs no second
    // round of requests and reaches the presenters at a known moment.
    C::_onCrossPromoIconLoaded.Raise(two);
    C::_onCrossPromoBannerLoaded.Raise(two);
    C::_onInterstitialLoaded.Raise(std::vector<AppDetails>(interstitials.front().begin(), interstitials.front().begin() + 1));
    EXPECT_EQ(icons_->currentPackage, kPromoted[0]) << "starts again from the first";
    EXPECT_EQ(banner->currentPackage, kPromoted[0]);
    EXPECT_EQ(interstitial->currentPackage, kPromoted[0]);
    // The allowance follows the new list: three closings for each application, so 3 for a list of
    // one.
    EXPECT_EQ(interstitial->maxCount, 3);
    RealSeconds(5.1f);
    EXPECT_EQ(icons_->currentPackage, kPromoted[1]);
    // The second change wraps within the new list of two, back to its first entry, and not on to a
    // third left over from the old one.
    RealSeconds(5.1f);
    EXPECT_EQ(icons_->currentPackage, kPromoted[0]);
    EXPECT_EQ(engine::Log::Count("onCrossPromoIconLoaded"), 2u);
}

TEST_F(PresentersTest, TheInterstitialShowsEachAppInTurnAndIsSpentAfterThreeClosingsPerApp) {
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->showInterstitial();
    EXPECT_TRUE(opened.empty()) << "nothing before a list arrives";
    Deliver();
    ASSERT_TRUE(interstitial->isLoaded());
    // Four applications at three closings each give an allowance of 12, the number the rest of
    // this test counts to.
    EXPECT_EQ(interstitial->maxCount, 3 * static_cast<int>(kPromoted.size()));
    EXPECT_EQ(engine::Log::Count("CrossPromotionServerController__onInterstitialLoaded()"), 1u);
    std::vector<std::string> shown;
    // One showing and one closing per turn. isLoaded must hold before each of the twelve and turn
    // false only after the last closing.
    for (int n = 0; n < interstitial->maxCount; ++n) {
        ASSERT_TRUE(interstitial->isLoaded()) << n;
        interstitial->showInterstitial();
        EXPECT_TRUE(interPanel->activeSelf());
        // The package is noted before the closing, because hideInterstitial moves on to the next
        // application. Unlike the icon's, this index names the application now shown.
        shown.push_back(interstitial->currentPackage);
        EXPECT_EQ(interstitial->_adImage->sprite, interstitial->_crossPromoAppsData[interstitial->currentIndex].icon);
        interstitial->hideInterstitial();
        EXPECT_FALSE(interPanel->activeSelf());
    }
    EXPECT_FALSE(interstitial->isLoaded()) << "spent for the rest of the launch";
    EXPECT_EQ(opened, std::vector<std::string>(12, "video"));
    EXPECT_EQ(closed, std::vector<std::string>(12, "video"));
    // Twelve showings go through the four applications three times in order; showing 5, counted
    // from zero, is application 5 % 4 = 1.
    for (size_t n = 0; n < shown.size(); ++n) EXPECT_EQ(shown[n], kPromoted[n % kPromoted.size()]);
    interstitial->showInterstitial();
    EXPECT_FALSE(interPanel->activeSelf());
    EXPECT_EQ(opened.size(), 12u);
    // The ads manager, with no interstitial of its own ready, now only says so.
    auto* ads = world->CreateObject("OrvoAdsManager")->AddComponent<OrvoAdsManager>();
    // The log is emptied first, so the one line counted below can only come from the ads manager's
    // call.
    engine::Log::Clear();
    ads->ShowInterstitial(PlaceholderName::MainMenu);
    EXPECT_EQ(engine::Log::Count("[Yodo1 Mas] Interstitial ad has not been cached."), 1u);
    EXPECT_FALSE(interPanel->activeSelf());
    EXPECT_EQ(opened.size(), 12u);
    world->Frame();
    size_t impressions = 0;
    // rfind with position 0 matches only at the start of the text, and each match adds 1. The
    // showing tried after the allowance ran out must not add a thirteenth.
    for (const auto& e : Events()) impressions += e.rfind("cp_inter_Impr_", 0) == 0;
    EXPECT_EQ(impressions, 12u);
}

TEST_F(PresentersTest, ClicksLogTheirEventAndOpenTheStorePageOnlyInTheBrowserWhenAllowed) {
    Deliver();
    engine::AppInfo::SetOpenLinksInBrowser(false);
    icons_->_crossPromoBtn->OnPointerClick();
    banner->_crossPromoBtn->OnPointerClick();
    interstitial->showInterstitial();
    // The package is kept before the click because install closes the interstitial, and closing
    // moves currentPackage on. The icon and the banner change only with time, so theirs can be
    // read later.
    const std::string first = interstitial->currentPackage;
    interstitial->_installButton->OnPointerClick();
    EXPECT_FALSE(interPanel->activeSelf()) << "install closes it";
    EXPECT_EQ(interstitial->imprCount, 1);
    world->Frame();
    const auto events = Events();
    const std::string store = "https://play.google.com/store/apps/details?id=";
    EXPECT_NE(std::find(events.begin(), events.end(), "cp_icon_clk_" + icons_->currentPackage), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "cp_banner_clk_" + banner->currentPackage), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "cp_inter_clk_" + first), events.end());
    const auto& links = engine::Links::Log();
    // Links stand in the order of the clicks: icon, banner, interstitial. The log was emptied in
    // SetUp, so exactly three are expected, and the ASSERT guards the indexing below.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].url, store + icons_->currentPackage);
    EXPECT_EQ(links[1].url, store + banner->currentPackage);
    EXPECT_EQ(links[2].url, store + first);
    for (const auto& l : links) {
        EXPECT_TRUE(l.accepted);
        EXPECT_FALSE(l.opened) << "recorded; the browser only when the setting allows";
    }
    // The browser setting is static and would outlast this test's world, so the settings are
    // loaded again after the change made above.
    engine::AppInfo::Reload();
}

}  // namespace
