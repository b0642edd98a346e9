/*
 * Plays the ad features of one launch by stepping the world frame by frame, tapping objects by
 * their scene path and telling what it finds as transcript lines. RunAdsShowcase() builds one
 * AdsChapter, whose Run() goes through the steps in a fixed order, each starting from the screen
 * the step before left open. Process-wide state (SDKs, preferences, statics, data folder) is reset
 * before the world is created, and the destructor takes the world down before the folder. A
 * missing precondition ends the run at once through Fail(), while a missed tap only sets failed_
 * and is judged at the end.
 */
#include "app/demo_ads.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "app/script.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/app_info.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/cameraTransitionsMainMenu.h"
#include "game/core/mainSceneFlow.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "game/services/OrvoAdsManager.h"
#include "packages/ad_mediation/sdk.h"
#include "packages/analytics_sdk/analytics.h"

namespace hallpass::app {
namespace {

namespace fs = std::filesystem;
// All durations in the chapter are simulated time in steps of this size, so 2 s means 120 frames
// however fast the machine runs them.
constexpr float kFrame = 1.0f / 60.0f;
// Ends with a slash so that a button name can be appended directly, as in kCash + "WatchVideo".
const std::string kCash = "MenuCanvas/MainMenu/InventoryPanel/CashPanel/Main/";

// An object that does not exist counts as inactive, so callers can poll for things in a scene that
// has not been loaded yet.
bool Active(const std::string& path) {
    engine::GameObject* o = engine::World::Current().ObjectAtPath(path);
    return o && o->activeInHierarchy();
}

std::string YesNo(bool b) { return b ? "yes" : "no"; }

// One run of the chapter together with the process state it borrows. Make it, call Run() once and
// let it go out of scope: the destructor is what gives the state back.
class AdsChapter {
public:
    AdsChapter(const fs::path& outDir, const std::function<void(const std::string&)>& line) : outDir_(outDir), line_(line) {}
    // The world goes first, so its objects are destroyed while the preferences and data folder are
    // still in place. An empty folder_ means Run() never got as far as redirecting them, so there
    // is nothing to close or delete. remove_all() takes an error code because an exception leaving
    // a destructor would end the program.
    ~AdsChapter() {
        world_.reset();
        analytics_sdk::Analytics::Shutdown();
        if (folder_.empty()) return;
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    int Run() {
        // A fresh install: its own private data folder, and the SDKs and statics as a new process has them.
        std::string pattern = (fs::temp_directory_path() / "hallpass-demo-ads-XXXXXX").string();
        // mkdtemp() replaces the six X characters inside the string itself, which is why it gets
        // the writable data(). folder_ is set only after it succeeds, so the destructor can delete
        // nothing but a directory made here.
        if (::mkdtemp(pattern.data()) == nullptr) return Fail(std::string("cannot make a data folder: ") + std::strerror(errno));
        folder_ = pattern;
        analytics_sdk::Analytics::Shutdown();
        ad_mediation::Sdk::Reset();
        // The folder has to be set before the preferences are reopened; the other way round they
        // would be opened in the previous folder.
        engine::DataFolder::Set(folder_);
        engine::PlayerPrefs::Reopen();
        // Statics belong to the process and not to a World, so values left by anything that ran
        // earlier would otherwise show up in this launch.
        statics_::ResetToLaunchValues();
        cameraTransitionsMainMenu::index = 0;
        engine::AudioMixerTable::ResetValues();
        engine::AppInfo::Reload();
        engine::Log::Clear();
        // Created only after the resets above, so that nothing in a scene can start on old values.
        world_ = std::make_unique<engine::World>();
        if (!engine::SceneManager::LoadBuildList()) return Fail("the build list cannot be read");
        // The result holds a message on failure and is empty on success, so a true value here is
        // the error case.
        if (auto err = engine::SceneManager::LoadSceneNow(0)) return Fail(*err);
        Line("a fresh install launched (scene 0)");

        if (!RunUntil([] { return Active("AdConsent"); }, 3)) return Fail("the ad network did not ask for consent");
        Line("the ad network asks for consent first");
        Snap("30-ads-consent");
        Tap("AdConsent/Box/Accept");
        // The later steps need everything listed here: the main scene without its loading panel, a
        // visible banner, and both full-screen ads loaded before a tap asks for them. The manager
        // and its banner view are tested for null because the condition is already polled while
        // the first scene is up.
        if (!RunUntilOnline([] {
                auto* ads = OrvoAdsManager::Instance();
                return engine::SceneManager::GetActiveScene().buildIndex == 1 && !Active("SceneFlow/LoadingPanel") && ads &&
                       ads->bannerAdView && ads->bannerAdView->IsVisible() && ad_mediation::Sdk::IsInterstitialAdLoaded() &&
                       ad_mediation::Sdk::IsRewardedAdLoaded();
            }, 15))
            return Fail("the ad network filled no banner, interstitial and rewarded video (is the services server running?)");
        Line("main menu; the standard banner is on screen at the top: " + YesNo(Active("AdBanner")) +
             "; an interstitial and a rewarded video are loaded");
        Snap("31-ads-banner");
        // The three launch events, through the analytics SDK's outbox to the server's collector.
        auto launchEvents = [] {
            // Built anew on each call, since the acknowledged list is scanned from its start every
            // time. rfind(prefix, 0) == 0 is a starts-with test, and n++ is still 0 for the first
            // match, so two events a and b give "a, b" with no leading comma.
            std::string names;
            int n = 0;
            for (const auto& e : analytics_sdk::Analytics::CurrentOutbox().acknowledged)
                for (const char* prefix : {"GameLaunch_", "VersionNo_", "DomainName_"})
                    if (e.name.rfind(prefix, 0) == 0) {
                        names += (n++ ? ", " : "") + e.name;
                    }
            return std::make_pair(n, names);
        };
        // A collector that stays silent is told but does not fail the chapter, unlike the missing
        // ads above.
        if (RunUntilOnline([&] { return launchEvents().first >= 3; }, 10))
            Line("the collector acknowledged the launch events: " + launchEvents().second);
        else
            Line("the launch events still wait in the outbox (the collector did not answer)");
        // A fresh install opens the daily bonus over the menu; this chapter closes it.
        if (Active("MenuCanvas/MainMenu/DailyBonusScreen")) Tap("MenuCanvas/MainMenu/DailyBonusScreen/Back");

        Heading("Interstitial");
        Tap("MenuCanvas/MainMenu/Inventory");
        Line("interstitial up for placement " + ad_mediation::Sdk::ShowingPlacement() + "; game input held: " +
             YesNo(engine::Input::gameInputHeld()));
        Snap("32-ads-interstitial");
        Tap("AdInterstitial/Close");
        // Sent straight after the tap on the close button, so both ways out are tried while the
        // delay still runs; the two frames then let the game react before the state is read.
        engine::Input::PressKey(engine::KeyCode::Escape);
        Frames(2);
        Line("its close button and the back key at once do nothing; still up: " + YesNo(Active("AdInterstitial")));
        // 126 frames, a small margin over the 2 s delay, so the next key press cannot land on its
        // edge.
        RunSeconds(2.1f);
        engine::Input::PressKey(engine::KeyCode::Escape);
        Frames(2);
        Line("2 s later the back key closes it; still up: " + YesNo(Active("AdInterstitial")) +
             "; game input held: " + YesNo(engine::Input::gameInputHeld()));

        Heading("Rewarded video");
        Tap("MenuCanvas/MainMenu/InventoryPanel/GetCash");
        Line("the inventory's cash panel is open: " + YesNo(Active(kCash)) + "; cash " + std::to_string(playerPrefz::getCash()));
        // The baseline for both the transcript and the final verdict. Starting from 50, one
        // payment gives 150; 50 or 250 would count as a failure.
        const int cash = playerPrefz::getCash();
        Tap(kCash + "WatchVideo");
        Line("rewarded video up for placement " + ad_mediation::Sdk::ShowingPlacement());
        RunSeconds(2);
        Line("after 2 s: \"" + Countdown() + "\", cash " + std::to_string(playerPrefz::getCash()));
        Snap("33-ads-rewarded");
        // Together with the 2 s above this makes 5.2 s, just past the 5 s the transcript names.
        RunSeconds(3.2f);
        Line("after 5 s: \"" + Countdown() + "\", cash " + std::to_string(playerPrefz::getCash()));
        Tap("AdRewardedVideo/Close");
        Frames(1);
        Line("closed; cash " + std::to_string(playerPrefz::getCash()) + " (paid once: " +
             YesNo(playerPrefz::getCash() == cash + 100) + ")");
        // The first video has been used up, so the next tap has to wait until another one is
        // loaded.
        if (!RunUntilOnline([] { return ad_mediation::Sdk::IsRewardedAdLoaded(); }, 10)) return Fail("no second rewarded video loaded");
        Tap(kCash + "WatchVideo");
        RunSeconds(2);
        Tap("AdRewardedVideo/Close");
        // With the 2 s before closing this is 6 s since the video opened, longer than the first
        // one ran, so a reward that came late in spite of the early close would show in the cash.
        RunSeconds(4);
        Line("a second one closed after 2 s pays nothing: cash " + std::to_string(playerPrefz::getCash()));
        Tap(kCash + "Close");
        Tap("MenuCanvas/MainMenu/InventoryPanel/Back");
        // Taken after both videos, so it catches a missing payment, a double one and one for the
        // video closed early. It is read before play starts, so nothing in gameplay can change the
        // answer.
        const bool paidOnce = playerPrefz::getCash() == cash + 100;

        Heading("Interstitial at play");
        Tap("MenuCanvas/MainMenu/Play");
        Line("interstitial up for placement " + ad_mediation::Sdk::ShowingPlacement());
        RunSeconds(2.1f);
        Tap("AdInterstitial/Close");
        RunSeconds(3.1f);
        Line("closed; in gameplay: " + YesNo(!Active("MenuCanvas") && Active("Gameplay")));
        // Tells the objects about the quit while the world, the preferences and the data folder
        // still exist.
        world_->NotifyQuit();
        // Judged this late so that a missed tap still leaves a full transcript to read.
        if (failed_) return Fail("a tap did not reach what it named (see above)");
        if (!paidOnce) return Fail("the cash video did not pay exactly once");
        return 0;
    }

private:
    // Returns the exit code as well, so a step can tell the reason and leave in one statement.
    int Fail(const std::string& why) {
        Line("demo: " + why);
        return 1;
    }
    void Heading(const std::string& title) { line_("  -- " + title + " --"); }
    void Line(const std::string& text) { line_("  " + text); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame. 2.1 / kFrame comes out slightly off 126 in floating
    // point, and plain truncation could lose a frame.
    void RunSeconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // The condition is tested after each frame, so at least one frame has run when this returns
    // true. False means the whole time has passed.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world_->Frame(kFrame);
            if (done()) return true;
        }
        return false;
    }
    // As RunUntil, with a little real time per frame for the loopback server's answers.
    bool RunUntilOnline(const std::function<bool()>& done, float seconds) {
        // At 2000 microseconds a frame, a 15 s limit is about 900 frames and so at least 1.8 s of
        // real waiting.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world_->Frame(kFrame);
            if (done()) return true;
            ::usleep(2000);
        }
        return false;
    }
    void Tap(const std::string& path) {
        Line("tap " + path);
        if (auto error = TapObject(path)) {
            Line("demo: " + *error);
            failed_ = true;
        }
    }
    // Falls back to a placeholder when the object or its text is missing, so the transcript shows
    // the gap and the run goes on.
    static std::string Countdown() {
        engine::GameObject* o = engine::World::Current().ObjectAtPath("AdRewardedVideo/Countdown");
        const auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no countdown)";
    }
    // Where snapshots are not available this is silent and harmless; a write that fails sets
    // failed_ and so fails the run at its end.
    void Snap(const std::string& name) {
        if (!engine::Snapshot::Available()) return;
        const fs::path file = outDir_ / (name + ".png");
        if (auto err = engine::Snapshot::Write(file)) {
            Line("snapshot " + name + ": " + *err);
            failed_ = true;
        } else {
            Line("snapshot: " + file.string());
        }
    }

    fs::path outDir_;
    // Only a reference is kept, so the function passed in must outlive the chapter.
    const std::function<void(const std::string&)>& line_;
    fs::path folder_;
    // A pointer, because the world must be created after the resets in Run() and destroyed before
    // the rest of the cleanup.
    std::unique_ptr<engine::World> world_;
    bool failed_ = false;
};

}  // namespace

int RunAdsShowcase(const fs::path& outDir, const std::function<void(const std::string&)>& line) {
    line("");
    line("== The ad network: consent, banner, interstitial, rewarded video ==");
    // A local object, so its cleanup runs after success and after every early return alike, once
    // the exit code is known.
    AdsChapter chapter(outDir, line);
    return chapter.Run();
}

}  // namespace hallpass::app
