// The ads manager on the real ad network, whose ads come from the real loopback server: consent,
// banner visibility, interstitials and rewarded videos as screens with their timings, the
// cross-promotion fallback, and the notification lines.
#include "game/services/OrvoAdsManager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/input/input.h"
#include "engine/ui/back_button.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/services/CrossPromoInterstitial.h"
#include "packages/ad_mediation/sdk.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/services/loopback_services.h"
#include "tests/game/services/services_probe.h"

namespace {

using P = PlaceholderName;
using ad_mediation::Sdk;

// A screen that asks for a reward and counts what it is paid.
class RewardScreen : public engine::Component {
public:
    // Takes both strings by value to match the callback that ShowRewardedVideo stores. The count
    // rather than a flag lets a double payment show up as 2.
    void OnReward(std::string adState, std::string adTag) {
        ++paid;
        lastState = adState;
        lastTag = adTag;
    }
    int paid = 0;
    std::string lastState, lastTag;
};

// Each test gets a manager on a fresh world, with consent already given and the network pointed at
// the loopback server. No frame has run when a test body begins, so a test can still change
// consent or the network settings before the manager starts.
class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        services_test::ServicesProbe::NewProcess();
        // A copy, taken before tests switch on noFill, showFails or initFails. TearDown writes it
        // back, because the settings are static and would carry over to the next test.
        saved = Sdk::settings();
        services.Point();
        Sdk::SetUserConsent(true);  // asked and answered on an earlier launch
        engine::Log::Clear();
        world = std::make_unique<engine::World>();
        listener = world->CreateObject("Camera")->AddComponent<engine::AudioListener>();
        auto* cp = world->CreateObject("CrossPromoInterstitial")->AddComponent<CrossPromoInterstitial>();
        cp->_interstitialPanel = world->CreateObject("Panel", &cp->transform());
        // Hidden at the start, so that an active panel later means the cross-promotion
        // interstitial was really shown.
        cp->_interstitialPanel->SetActive(false);
        crossPromo = cp;
        ads = world->CreateObject("OrvoAdsManager")->AddComponent<OrvoAdsManager>();
    }
    void TearDown() override {
        // The world goes first, so its components are destroyed while the SDK state they worked
        // with is still there.
        world.reset();
        services_test::ServicesProbe::NewProcess();
        Sdk::settings() = saved;
    }
    // Frames of 1/60 s with a little real time each, for the answers of the loopback server.
    bool RunUntil(const std::function<bool()>& done, float seconds = 5) {
        // The limit is counted in frames: the default five seconds are 300 frames, each followed
        // by a millisecond of sleep. The condition is tested after a frame, so at least one frame
        // runs even when it already holds.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world->Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // For waits on game time only, as it never sleeps. The added half rounds to the nearest frame,
    // so 1.9 s gives 114 frames even if the float product falls just short of 114.
    void RunSeconds(float seconds) { world->RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Waits for the interstitial, the rewarded video and the visible banner together. They arrive
    // from the server in real time, so this uses RunUntil and its result has to be asserted.
    bool Ready() {
        return RunUntil([&] {
            return Sdk::IsInterstitialAdLoaded() && Sdk::IsRewardedAdLoaded() && ads->bannerAdView &&
                   ads->bannerAdView->IsVisible();
        });
    }
    // Asks both the view and the object in the world, so a view that claims to be visible while
    // its object is inactive does not pass.
    bool BannerOnScreen() const { return ads->bannerAdView && ads->bannerAdView->IsVisible() && Active("AdBanner"); }
    static bool Active(const std::string& path) {
        auto* o = engine::World::Current().ObjectAtPath(path);
        return o && o->activeInHierarchy();
    }
    // A missing object or one without a button counts as not interactable, so a false result alone
    // does not prove that the button exists.
    static bool Interactable(const std::string& path) {
        auto* o = engine::World::Current().ObjectAtPath(path);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->IsInteractable();
    }
    // Sends the click straight to the object without looking at whether the button is
    // interactable; refusing an early tap is left to the button. The assertion for a missing path
    // ends only this helper, and the calling test goes on.
    static void Tap(const std::string& path) {
        auto* o = engine::World::Current().ObjectAtPath(path);
        ASSERT_NE(o, nullptr) << path;
        o->SendMessage("OnPointerClick", {}, true);
    }

    game_test::TempStore store;
    services_test::LoopbackServices services;
    ad_mediation::Settings saved;
    std::unique_ptr<engine::World> world;
    engine::AudioListener* listener = nullptr;
    engine::Ref<CrossPromoInterstitial> crossPromo;
    // Owned by the world and dangling after world.reset(), which is why the relaunch in the
    // consent test assigns it again.
    OrvoAdsManager* ads = nullptr;
};

TEST_F(AdsManagerTest, TheConsentDialogComesOnceAndItsAnswerStartsTheNetwork) {
    // SetUp has already stored an answer. Deleting its file before the first frame puts the
    // manager back to a launch where nobody was asked.
    std::filesystem::remove(store.Path() / "ad_mediation/consent.json");
    world->Frame();
    ASSERT_TRUE(Active("AdConsent"));
    RunSeconds(2);
    EXPECT_FALSE(Sdk::IsInitialized());  // nothing starts before the answer
    Tap("AdConsent/Box/Decline");
    ASSERT_TRUE(RunUntil([] { return Sdk::IsInitialized(); }));
    EXPECT_FALSE(Active("AdConsent"));
    // A refusal is stored as false, which differs from the empty optional of a question not yet
    // answered. The network starts after either answer.
    EXPECT_EQ(Sdk::UserConsent(), std::optional<bool>(false));
    EXPECT_EQ(engine::Log::Count("[Yodo1 Mas] OnSdkInitializedEvent, success:True, error: "), 1u);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    // The next launch remembers.
    world.reset();
    // The process state and the world are renewed but the temporary store stays, so the second
    // launch has the earlier answer to find.
    services_test::ServicesProbe::NewProcess();
    world = std::make_unique<engine::World>();
    ads = world->CreateObject("OrvoAdsManager")->AddComponent<OrvoAdsManager>();
    world->Frame();
    EXPECT_FALSE(Active("AdConsent"));
    EXPECT_TRUE(RunUntil([] { return Sdk::IsInitialized(); }));
}

TEST_F(AdsManagerTest, TheBannerFollowsTheGamesWishAndTheCrossPromotionInterstitial) {
    // Before the network starts there is no banner: showBanner changes nothing.
    ads->_isDevBannerHide = true;
    // The flag was set to true beforehand so that a change would be seen: a showBanner that
    // recorded the wish without a banner would clear it.
    ads->showBanner();
    EXPECT_TRUE(ads->_isDevBannerHide);
    ads->_isDevBannerHide = false;
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] OnBannerAdLoadedEvent event received"));
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] OnBannerAdOpenedEvent event received"));
    EXPECT_EQ(ads->bannerAdView->size(), ad_mediation::BannerSize::Banner);
    // The rectangle banner is a second view with its own visibility; Ready() does not wait for it
    // to be shown, since it loads hidden.
    ASSERT_TRUE(ads->iABMediumRectangleBannerAdView);
    EXPECT_FALSE(ads->iABMediumRectangleBannerAdView->IsVisible());  // loaded hidden
    crossPromo->_isLoaded = true;

    enum Step { Show, Hide, CpOpen, CpClose };
    // The banner is on screen only while the game wants it and no cross-promotion interstitial is
    // open. In the second row, Show during the interstitial leaves it covered and CpClose brings
    // it back. Each row ends with the banner on screen, because the next row runs on the same
    // manager and starts from that state.
    struct Case {
        const char* what;
        std::vector<std::pair<Step, bool>> steps;  // step, then on screen?
    } cases[] = {
        {"hidden by the game stays hidden through a cross-promotion interstitial",
         {{Hide, false}, {CpOpen, false}, {CpClose, false}, {Show, true}}},
        {"shown during a cross-promotion interstitial waits for its close",
         {{CpOpen, false}, {Show, false}, {CpClose, true}}},
        {"a cross-promotion interstitial covers it and gives it back", {{CpOpen, false}, {CpClose, true}}},
        {"the game's hide during a cross-promotion interstitial outlasts it",
         {{CpOpen, false}, {Hide, false}, {CpClose, false}, {Show, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Guards the chain of cases: a row that left the banner hidden would make the results of
        // the next row meaningless, so the test stops here.
        ASSERT_TRUE(BannerOnScreen());
        int n = 0;
        for (const auto& [step, onScreen] : c.steps) {
            switch (step) {
                case Show: ads->showBanner(); break;
                case Hide: ads->hideBanner(); break;
                case CpOpen: crossPromo->showInterstitial(); break;
                case CpClose: crossPromo->hideInterstitial(); break;
            }
            // One frame lets the step take effect before the banner is looked at.
            world->Frame();
            EXPECT_EQ(BannerOnScreen(), onScreen) << "after step " << n++;
        }
    }
    ads->ShowRectBanner();
    EXPECT_TRUE(ads->iABMediumRectangleBannerAdView->IsVisible());
    ads->HideRectBanner();
    EXPECT_FALSE(ads->iABMediumRectangleBannerAdView->IsVisible());

    // Destroying is final for the launch.
    ads->destroyBanner();
    // After destroyBanner a show request must not build a new banner: the view reference stays
    // empty and AdBanner is gone from the world.
    ads->showBanner();
    world->Frame();
    EXPECT_FALSE(ads->bannerAdView);
    EXPECT_EQ(world->ObjectAtPath("AdBanner"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] OnBannerAdClosedEvent event received"));
}

TEST_F(AdsManagerTest, AnInterstitialIsAFullScreenWhoseCloseWaitsAndWhichMutesTheGameUntilClosed) {
    ASSERT_TRUE(Ready());
    ads->ShowInterstitial(P::Level_Complete);
    EXPECT_TRUE(Active("AdInterstitial"));
    EXPECT_EQ(Sdk::ShowingPlacement(), "Level_Complete");
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] Interstitial ad opened"));
    // The game is muted through the volume of the listener, so all sound is silenced at once and
    // one value has to be restored on close.
    EXPECT_EQ(listener->volume, 0);
    EXPECT_FALSE(Interactable("AdInterstitial/Close"));
    Tap("AdInterstitial/Close");
    // The close button opens up at about two seconds. After 114 frames the ad is still there, and
    // the next 12 bring the total to 2.1 s, past the limit.
    RunSeconds(1.9f);
    EXPECT_TRUE(Active("AdInterstitial"));  // the early tap did nothing
    RunSeconds(0.2f);
    EXPECT_TRUE(Interactable("AdInterstitial/Close"));
    Tap("AdInterstitial/Close");
    world->Frame();
    EXPECT_FALSE(Active("AdInterstitial"));
    EXPECT_EQ(listener->volume, 1);
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] Interstitial ad closed"));
    // Showing an ad uses it up. The replacement comes from the server, so the check after this one
    // waits with RunUntil instead of counting game time.
    EXPECT_FALSE(Sdk::IsInterstitialAdLoaded());
    EXPECT_TRUE(RunUntil([] { return Sdk::IsInterstitialAdLoaded(); }));  // refilled
    EXPECT_FALSE(crossPromo->_interstitialPanel->activeSelf());
}

TEST_F(AdsManagerTest, WithoutAnInterstitialTheCrossPromotionOneStandsInWhenLoaded) {
    // Set before the first frame, so the very first loads after the start are already refused.
    Sdk::settings().noFill = true;
    ASSERT_TRUE(RunUntil([] { return Sdk::IsInitialized(); }));
    RunSeconds(0.5f);
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] Interstitial ad error - [1002] no fill for interstitial"));
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] OnBannerAdFailedToLoadEvent event received with error: [1002] no fill for banner"));
    // Emptied so that the lines of a single request can be counted exactly.
    engine::Log::Clear();
    ads->ShowInterstitial(P::Pause);
    EXPECT_EQ(engine::Log::Lines().size(), 2u);  // the request line and the not-cached line, nothing else
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] Interstitial ad has not been cached."));
    EXPECT_FALSE(crossPromo->_interstitialPanel->activeSelf());

    // The same request as before with this one flag changed, so the flag alone decides whether the
    // cross-promotion panel opens.
    crossPromo->_isLoaded = true;
    ads->ShowInterstitial(P::Pause);
    EXPECT_TRUE(crossPromo->_interstitialPanel->activeSelf());
    EXPECT_TRUE(ads->crossPromoInterstitialEnabled);
}

TEST_F(AdsManagerTest, ARewardedVideoPaysOnceWhenWatchedToTheEndAndNeverOtherwise) {
    ASSERT_TRUE(Ready());
    auto* screen = world->CreateObject("Shop")->AddComponent<RewardScreen>();

    // Watched to the end: one payment when the countdown completes, not again.
    ads->ShowRewardedVideo(P::RewardedLocation1, OrvoAdsManager::Callback(screen, &RewardScreen::OnReward));
    EXPECT_TRUE(Active("AdRewardedVideo"));
    // Unlike the interstitial, a rewarded video can be closed from its first moment; leaving early
    // costs the reward instead.
    EXPECT_TRUE(Interactable("AdRewardedVideo/Close"));
    EXPECT_EQ(listener->volume, 0);
    // The countdown lasts five seconds: 294 frames are not enough, and 12 more make 306, six past
    // the end.
    RunSeconds(4.9f);
    EXPECT_EQ(screen->paid, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(screen->paid, 1);
    EXPECT_EQ(screen->lastState, "incentivized_result_complete");
    EXPECT_EQ(screen->lastTag, "Orvo_rewardedReceiveReward");
    // Three more seconds with the finished video still open, and then the close, are the two
    // places where a second payment could slip in.
    RunSeconds(3);
    Tap("AdRewardedVideo/Close");
    world->Frame();
    EXPECT_EQ(screen->paid, 1);
    EXPECT_EQ(listener->volume, 1);
    EXPECT_EQ(engine::Log::Count("[Yodo1 Mas] Rewarded ad received reward"), 1u);

    // Closed early: nothing.
    ASSERT_TRUE(RunUntil([&] { return ads->HasRewardedVideo(); }));
    ads->ShowRewardedVideo(P::RewardedLocation1, OrvoAdsManager::Callback(screen, &RewardScreen::OnReward));
    RunSeconds(2);
    Tap("AdRewardedVideo/Close");
    // Six seconds run past the point where the five-second countdown would have ended, so a
    // countdown that went on after the close would pay here.
    RunSeconds(6);
    EXPECT_EQ(screen->paid, 1);
    EXPECT_EQ(engine::Log::Count("[Yodo1 Mas] Rewarded ad closed"), 2u);

    // A show that fails: nothing, and an error line.
    ASSERT_TRUE(RunUntil([&] { return ads->HasRewardedVideo(); }));
    // Switched on after the video has loaded, so that the load succeeds and the show itself is
    // what fails.
    Sdk::settings().showFails = true;
    ads->ShowRewardedVideo(P::RewardedLocation1, OrvoAdsManager::Callback(screen, &RewardScreen::OnReward));
    RunSeconds(6);
    EXPECT_EQ(screen->paid, 1);
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] Rewarded ad error - [1005] the rewarded video for RewardedLocation1 failed to show"));
    // Switched off again, as the last part needs a video that really plays.
    Sdk::settings().showFails = false;

    // The screen that asked is gone before the reward arrives: the stored callback touches nothing.
    ASSERT_TRUE(RunUntil([&] { return ads->HasRewardedVideo(); }));
    ads->ShowRewardedVideo(P::MainMenuRewarded, OrvoAdsManager::Callback(screen, &RewardScreen::OnReward));
    // Destroyed while the video runs. From here on the screen pointer must not be read, so the
    // checks below use the log and the manager instead of the paid count.
    world->Destroy(&screen->gameObject());
    RunSeconds(5.5f);
    // The second reward line, after the one from the first video, shows that the reward did arrive
    // and the callback was reached with its screen gone.
    EXPECT_EQ(engine::Log::Count("[Yodo1 Mas] Rewarded ad received reward"), 2u);
    EXPECT_TRUE(ads->tmpOnRewardedComplete);  // kept until the next successful show
}

// A game screen under the ad: a component that counts the frames it sees a key held and what the
// back key pressed among the game's buttons.
class KeyWatcher : public engine::Component {
public:
    // Counts frames in which the input is seen as held, not presses, so even one frame of leaked
    // input makes a count differ from zero.
    void Update() override {
        if (engine::Input::GetKey(engine::KeyCode::Space)) ++spaceFrames;
        if (engine::Input::GetAxis("Horizontal") != 0) ++stickFrames;
    }
    int spaceFrames = 0, stickFrames = 0;
};

TEST_F(AdsManagerTest, WhileAFullScreenAdIsUpTheGameHearsNoKeyAndTheBackKeyGoesToTheAd) {
    ASSERT_TRUE(Ready());
    auto* canvas = world->CreateObject("GameCanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* pause = world->CreateObject("Pause", &canvas->transform());
    pause->AddComponent<engine::RectTransform>()->sizeDelta = {100, 100};
    pause->AddComponent<engine::Image>();
    int pausePressed = 0;
    pause->AddComponent<engine::Button>()->onClick.AddListener([&] { ++pausePressed; });
    // Binds the pause button to the back key. It is the game control that would react if a press
    // meant for the ad came through.
    pause->AddComponent<engine::BackButton>();
    auto* watcher = world->CreateObject("Player")->AddComponent<KeyWatcher>();

    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded video" : "interstitial");
        // Each kind is waited for separately, since the second pass runs well after Ready() and
        // needs its own loaded ad.
        ASSERT_TRUE(RunUntil([&] { return rewarded ? ads->HasRewardedVideo() : Sdk::IsInterstitialAdLoaded(); }));
        const std::string path = rewarded ? "AdRewardedVideo" : "AdInterstitial";
        // The player runs and jumps when the ad comes up, and keeps the keys down through it.
        engine::Input::SetKey(engine::KeyCode::Space, true);
        engine::Input::SetAxis("Horizontal", 1);
        // The keys have to be seen as held by the game for a frame before the ad opens. The counts
        // are cleared after that frame, so they cover just the time from the ad on.
        world->Frame();
        watcher->spaceFrames = watcher->stickFrames = 0;
        if (rewarded) ads->ShowRewardedVideo(P::RewardedLocation1, [](std::string, std::string) {});
        else ads->ShowInterstitial(P::Pause);
        ASSERT_TRUE(Active(path));
        RunSeconds(0.5f);
        if (!rewarded) {
            // Before its close button may be used the back key does nothing, here or under the ad.
            engine::Input::PressKey(engine::KeyCode::Escape);
            // At about 0.6 s the interstitial's close is still locked, so this press is lost. The
            // two seconds that follow bring it to 2.6 s, where the next press may close it.
            RunSeconds(0.1f);
            EXPECT_TRUE(Active(path));
            RunSeconds(2);
        }
        // The axis jumps from 1 to -1 without passing through zero. That must still count as the
        // same hold and not as a new push that the game may hear.
        engine::Input::SetAxis("Horizontal", -1);  // the window re-sends what is held
        engine::Input::PressKey(engine::KeyCode::Escape);
        RunSeconds(0.1f);
        EXPECT_FALSE(Active(path)) << "the back key closes the ad";
        EXPECT_EQ(pausePressed, 0) << "and reaches no game button under it";
        // Half a second after the ad has closed, with both inputs still down, is when a held key
        // would reach the game if closing simply turned input back on.
        RunSeconds(0.5f);
        EXPECT_EQ(watcher->spaceFrames, 0) << "a key held when the ad came up does not act after it";
        EXPECT_EQ(watcher->stickFrames, 0);

        // Let go and pressed again, they act.
        engine::Input::SetKey(engine::KeyCode::Space, false);
        engine::Input::SetAxis("Horizontal", 0);
        // The release needs a frame of its own. Without it the key would go up and down between
        // two frames and never be seen as let go.
        world->Frame();
        engine::Input::SetKey(engine::KeyCode::Space, true);
        engine::Input::SetAxis("Horizontal", 1);
        RunSeconds(0.1f);
        EXPECT_GT(watcher->spaceFrames, 0);
        EXPECT_GT(watcher->stickFrames, 0);
        // Both inputs end released, so the second pass begins with a fresh press as the first one
        // did.
        engine::Input::SetKey(engine::KeyCode::Space, false);
        engine::Input::SetAxis("Horizontal", 0);
    }
    // With no ad up the back key is the game's again.
    engine::Input::PressKey(engine::KeyCode::Escape);
    world->Frame();
    // Exactly one over the whole test, so this also confirms that none of the presses during the
    // ads were kept and delivered late.
    EXPECT_EQ(pausePressed, 1);
}

TEST_F(AdsManagerTest, ANewRequestReplacesThePendingCallback) {
    ASSERT_TRUE(Ready());
    int first = 0, second = 0;
    ads->ShowRewardedVideo(P::MainMenuRewarded, [&](std::string, std::string) { ++first; });
    // Closed before the countdown ends, so the first callback is never paid and is still pending
    // when the second request comes.
    Tap("AdRewardedVideo/Close");
    ASSERT_TRUE(RunUntil([&] { return ads->HasRewardedVideo(); }));
    ads->ShowRewardedVideo(P::MainMenuRewarded, [&](std::string, std::string) { ++second; });
    // Half a second past the five-second countdown. The reward must go to the newer callback
    // alone, not to both.
    RunSeconds(5.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, ANetworkThatFailsToStartLeavesNoBannerAndNothingToShow) {
    // Set before the first frame, so the manager's one attempt to start already fails.
    Sdk::settings().initFails = true;
    RunSeconds(1);
    EXPECT_TRUE(engine::Log::Contains(
        "[Yodo1 Mas] OnSdkInitializedEvent, success:False, error: [1001] the ad network did not start for app key hallpass-loopback"));
    EXPECT_FALSE(ads->bannerAdView);
    int paid = 0;
    // Both requests must be harmless without a network: they log that nothing is cached, and the
    // callback is not called in the six seconds that follow, longer than a whole video.
    ads->ShowRewardedVideo(P::MainMenuRewarded, [&](std::string, std::string) { ++paid; });
    ads->ShowInterstitial(P::MainMenu);
    RunSeconds(6);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(engine::Log::Contains("[Yodo1 Mas] Reward video ad has not been cached."));
    // The placement's name is appended to the event text, here MainMenuRewarded.
    EXPECT_TRUE(engine::Log::Contains("Rewarded_Video_Not_Available_OnMainMenuRewarded"));
    EXPECT_FALSE(Active("AdInterstitial"));
    world->NotifyPause(true);
    EXPECT_TRUE(engine::Log::Contains("OrvoAdsManager: application paused: true"));
}

}  // namespace
