/*
 * Plays a launch in which the ad network has no interstitial, so that the game's own promotion
 * takes its place. Run() starts a loopback server, points the service host and both SDKs at it,
 * and only then creates the world; from there it goes from menu to play, back through the pause
 * panel, and to play again. Promotion() and Links() each remember how far they have read their
 * log, so a call prints just what the last step added. The redirected settings belong to the
 * process, so the destructor has to load the configured ones again after taking the world and the
 * server down.
 */
#include "app/demo_crosspromo.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "app/script.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/snapshot.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/links.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/web_request.h"
#include "game/core/statics_.h"
#include "game/services/CrossPromoClientController.h"
#include "game/services/CrossPromoInterstitial.h"
#include "game/services/OrvoAdsManager.h"
#include "packages/ad_mediation/sdk.h"
#include "packages/analytics_sdk/analytics.h"
#include "tools/services/services_server.h"

namespace hallpass::app {
namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
// The root of the interstitial: its own state is tested with Active(), and "/Close" or "/Install"
// is appended to tap a button.
const std::string kInter = "CrossPromoInterstitialCanvas/InterstitialPanel";
const std::string kPanel = "CrossPromoCanvas/CrossPromoPannel";

bool Active(const std::string& path) {
    auto* o = engine::World::Current().ObjectAtPath(path);
    return o && o->activeInHierarchy();
}

// Asks for both sides: the ad view must report itself visible, and the banner object must be
// active on screen. Before the manager or its view exists the answer is no.
bool BannerUp() {
    auto* ads = OrvoAdsManager::Instance();
    return ads && ads->bannerAdView && ads->bannerAdView->IsVisible() && Active("AdBanner");
}

std::string YesNo(bool b) { return b ? "yes" : "no"; }

// Owns the server, the data folder and the world of one run. Call Run() once; after that the
// destructor has to undo what it redirected.
class CrossPromoChapter {
public:
    // The web root is found relative to the assets folder, so the working directory does not
    // matter. The server is only set up here and starts in Run(), which adds its rule first.
    CrossPromoChapter(fs::path outDir, const std::function<void(const std::string&)>& line)
        : outDir_(std::move(outDir)), line_(line),
          server_(engine::Assets::Root().parent_path() / "tools/services/www",
                  tools::LoopbackTls(engine::AppInfo::ServicesCertificate())) {}

    // The order matters. The world goes first so that no object sends anything new, pending
    // requests are dropped before the server they wait for stops, and the preferences are closed
    // before their folder is deleted. An empty data_ means no folder was made.
    ~CrossPromoChapter() {
        world_.reset();
        engine::WebRequests::AbortAll();
        server_.Stop();
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        std::error_code ec;
        if (!data_.empty()) fs::remove_all(data_, ec);
        analytics_sdk::Analytics::Abandon();
        ad_mediation::Sdk::Reset();
        // Run() wrote this server's addresses into the live settings, and the server is now gone;
        // loading them again keeps a later launch in the same process from calling it.
        ad_mediation::Sdk::settings() = ad_mediation::Settings::Load();
        analytics_sdk::Analytics::settings() = analytics_sdk::Settings::Load();
        engine::AppInfo::Reload();
    }

    int Run() {
        // The ad network of this launch fills banners but never an interstitial.
        server_.SetRule("/ads/interstitial.json", tools::ServicesRule().WithStatus(404));
        // Started before anything else is redirected, because the addresses handed out below are
        // those of the running server. The rule is already in place, so no interstitial request
        // can be answered without it.
        if (!server_.Start()) return Fail("the loopback server does not start (is the loopback certificate made?)");
        std::string pattern = (fs::temp_directory_path() / "hallpass-crosspromo-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return Fail(std::string("no data folder: ") + std::strerror(errno));
        data_ = pattern;
        engine::DataFolder::Set(data_);
        // Reopened after the folder is set, so the preferences start empty in the new directory.
        engine::PlayerPrefs::Reopen();
        // Has to come before SetServicesHost(): the destructor uses this same call to undo that
        // override, so running it later would lose the redirect.
        engine::AppInfo::Reload();
        engine::AppInfo::SetServicesHost("TAVO_DOT_COM", server_.BaseUrl());
        analytics_sdk::Analytics::Abandon();
        ad_mediation::Sdk::Reset();
        // settings() hands out the live object, so these assignments take effect for the whole
        // process and not just for this chapter.
        ad_mediation::Sdk::settings().server = server_.Url("ads/");
        ad_mediation::Sdk::settings().noFill = false;
        analytics_sdk::Analytics::settings().collector = server_.Url("collector/events");
        // Consent is given directly to the SDK, so this launch has no dialog to answer and goes
        // straight to loading.
        ad_mediation::Sdk::SetUserConsent(true);
        statics_::ResetToLaunchValues();
        engine::Links::ClearLog();
        engine::Log::Clear();
        Line("a launch whose ad network has banners but no interstitial to fill; consent answered before");

        world_ = std::make_unique<engine::World>();
        if (!engine::SceneManager::LoadBuildList()) return Fail("the build list cannot be read");
        if (auto err = engine::SceneManager::LoadSceneNow(0)) return Fail(*err);
        // Waits with real pauses because the loader's requests are answered by a server that needs
        // time of its own.
        if (!RunOnline([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10))
            return Fail("the loader never loaded the main scene");
        // Banner, promotion panel and the game's own interstitial arrive independently, so all of
        // them are awaited together with the end of the loading panel. The interstitial must be
        // loaded by now, as the tap on Play relies on it.
        if (!RunOnline([] {
                auto* inter = CrossPromoInterstitial::Instance();
                return BannerUp() && inter && inter->isLoaded() && Active(kPanel) && !Active("SceneFlow/LoadingPanel");
            }, 15))
            return Fail("the promotion never arrived");
        // A fresh install opens the daily bonus over the menu; this chapter closes it.
        if (Active("MenuCanvas/MainMenu/DailyBonusScreen")) Tap("MenuCanvas/MainMenu/DailyBonusScreen/Back");
        // The log was cleared at the start of Run(), so this first call tells the promotion
        // messages of the whole launch.
        Promotion();
        auto* icons = CrossPromoClientController::Instance();
        Line("the promoted games arrived from the server; the icon shows " + icons->currentPackage +
             ", the ad banner is up: " + YesNo(BannerUp()));
        Snap("cp-01-menu-icon");
        // Compared with the package found 5 s later and then moved on, so each line is about one
        // change only. An icon that stays the same is marked in the transcript but does not fail
        // the run.
        std::string last = icons->currentPackage;
        for (int i = 0; i < 4; ++i) {
            RunSeconds(5);
            Line("5 s later the icon shows " + icons->currentPackage + (icons->currentPackage != last ? "" : " (unchanged!)"));
            if (i == 0) Snap("cp-02-menu-icon-rotated");
            last = icons->currentPackage;
        }
        Tap(kPanel + "/Icon");
        Links();

        Tap("MenuCanvas/MainMenu/Play");
        // One frame for the game to find that no ad is loaded and to bring up its own interstitial
        // before the state is read.
        Frames(1);
        Line("play: the ad network had no interstitial; the maker's own is shown: " + YesNo(Active(kInter)) +
             ", promoting " + CrossPromoInterstitial::Instance()->currentPackage + "; the ad banner is up: " +
             YesNo(BannerUp()));
        Promotion();
        Snap("cp-03-interstitial");
        Tap(kInter + "/Close");
        Frames(1);
        Line("closed: the interstitial is shown: " + YesNo(Active(kInter)) + "; the ad banner is up again: " + YesNo(BannerUp()));
        RunSeconds(3.1f);
        Snap("cp-04-gameplay-banner-back");

        Line("back to the menu and play again: the next promoted game");
        // The player is ready once the loading panel has gone; the pause panel leads to the menu.
        RunOnline([] { return !Active("SceneFlow/LoadingPanel"); }, 3);
        // The order is the way through the menus: pausing opens the panel with the main menu
        // button, and that one asks for confirmation. The frame after each tap lets the next
        // button appear.
        for (const char* button : {"Gameplay/GameplayHUD/PauseBtn", "Gameplay/GameplayHUD/PausePanel/MainMenu",
                                   "Gameplay/GameplayHUD/Panels/Confirm/Yes"}) {
            if (Active(kInter)) Tap(kInter + "/Close");  // the pause has its own interstitial
            Tap(button);
            Frames(1);
        }
        Frames(2);
        // 72 frames for the way back to the menu, before the test for an interstitial that may
        // have come up on it.
        RunSeconds(1.2f);
        if (Active(kInter)) Tap(kInter + "/Close");  // the one shown on the way to the menu
        Tap("MenuCanvas/MainMenu/Play");
        Frames(1);
        Line("the interstitial promotes " + CrossPromoInterstitial::Instance()->currentPackage + "; the banner is up: " +
             YesNo(BannerUp()));
        // The second way out of the interstitial: the first was closed by its button, this one by
        // following the promotion, and the banner has to come back after both.
        Tap(kInter + "/Install");
        Frames(1);
        Links();
        Line("install closed it; the ad banner is up again: " + YesNo(BannerUp()));
        Promotion();
        // Missed taps are collected and judged here, so the transcript is complete even when the
        // run fails.
        if (failed_) return Fail("a tap did not reach what it named (see above)");
        return 0;
    }

private:
    int Fail(const std::string& why) {
        Line("demo: cross-promotion: " + why);
        return 1;
    }
    void Line(const std::string& text) { line_("  " + text); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Frame(kFrame);
    }
    void RunSeconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Frames with a little real time each, for the server's answers.
    bool RunOnline(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world_->Frame(kFrame);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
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
    // The cross-promotion lines of the services logger since the last call.
    void Promotion() {
        const auto& lines = engine::Log::Lines();
        // A log shorter than the position has been cleared in between: with shown_ at 40 and 12
        // lines present, reading starts again at 0 so that the new lines are not skipped.
        if (shown_ > lines.size()) shown_ = 0;
        for (; shown_ < lines.size(); ++shown_) {
            const std::string& text = lines[shown_].text;
            // Both spellings occur as a search word because the messages are picked by their text
            // alone; a line with neither is passed over but still counts as read.
            if (text.find("CrossPromo") != std::string::npos || text.find("Cross Promo") != std::string::npos)
                Line("services: " + text);
        }
    }
    // Prints the links added since the last call and tells three outcomes apart: refused, recorded
    // only, and recorded and also opened in the browser. links_ starts at 0, matching the log
    // Run() clears.
    void Links() {
        const auto& log = engine::Links::Log();
        for (; links_ < log.size(); ++links_)
            Line("link: " + log[links_].url + (log[links_].accepted ? " (recorded" : " (refused") +
                 (log[links_].opened ? ", opened in the browser)" : "; the browser only when the link setting allows)"));
    }
    // A failed write is told but leaves failed_ alone, so pictures never decide the result of this
    // chapter.
    void Snap(const std::string& name) {
        if (!engine::Snapshot::Available()) return;
        const fs::path file = outDir_ / (name + ".png");
        if (auto err = engine::Snapshot::Write(file)) Line("snapshot " + name + ": " + *err);
        else Line("snapshot: " + file.string());
    }

    fs::path outDir_;
    const std::function<void(const std::string&)>& line_;
    // Declared before world_, so even without the explicit steps in the destructor the world would
    // be destroyed before the server.
    tools::ServicesServer server_;
    fs::path data_;
    std::unique_ptr<engine::World> world_;
    // Positions in the two logs, counted in entries already looked at and not in lines printed.
    size_t shown_ = 0, links_ = 0;
    bool failed_ = false;
};

}  // namespace

// Returns 0 when the chapter went through and 1 when a wait, the setup or a tap failed. The
// chapter is a local object, so the process settings are back in place before the caller goes on.
int RunCrossPromoShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line) {
    line("");
    line("== Cross-promotion ==");
    CrossPromoChapter chapter(outDir, line);
    return chapter.Run();
}

}  // namespace hallpass::app
