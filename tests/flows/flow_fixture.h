#pragma once
// Launches of the shipped game, headless: a fresh World per launch over the real preference store
// in a temporary data folder, the build list and scene 0, then frames of 1/60 s. Statics that a
// new process would start afresh are put back on each launch.
#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/app_info.h"
#include "engine/platform/links.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/pointer_events.h"
#include "game/core/cameraTransitionsMainMenu.h"
#include "game/core/mainSceneFlow.h"
#include "game/core/statics_.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/economy/bonus_seen.h"
#include "tests/game/services/loopback_services.h"
#include "tests/game/services/services_probe.h"

namespace flows {

class GameFlowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void TearDown() override {
        world_.reset();
        services_test::ServicesProbe::NewProcess();
    }

    // A new process: statics back to their first values, a new World, scene 0.
    void Launch() {
        world_.reset();
        store_.Relaunch();
        statics_::ResetToLaunchValues();
        cameraTransitionsMainMenu::index = 0;
        engine::AudioMixerTable::ResetValues();
        engine::AppInfo::Reload();
        services_.Point();
        engine::Links::ClearLog();
        engine::Log::Clear();
        services_test::ServicesProbe::NewProcess();
        AdsAsUsual();
        if (bonusSeenToday_ && !engine::PlayerPrefs::HasKey(dailyBonus_main::kSysString)) economy_test::MarkBonusSeenNow();
        world_ = std::make_unique<engine::World>();
        ASSERT_TRUE(engine::SceneManager::LoadBuildList());
        ASSERT_EQ(engine::SceneManager::LoadSceneNow(0), std::nullopt);
    }

    // Launches and runs until the main scene has had its first frames.
    void LaunchToMenu() {
        Launch();
        ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10));
        world_->Frame(kFrame);
    }

    void RunSeconds(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world_->Frame(kFrame);
    }
    // Frames until `done` holds (checked after each frame), at most `seconds` of them.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            world_->Frame(kFrame);
            if (done()) return true;
        }
        return false;
    }

    // As RunUntil, with a little real time per frame for answers from the loopback server.
    bool RunUntilOnline(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            world_->Frame(kFrame);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    // Flows play as a player who answered the consent dialog on an earlier launch, on an ad
    // network with nothing to fill and with cross-promotion switched off on the server, so no ad
    // covers the screen they tap and no download's timing changes what a launch ends in;
    // ServicesFlowTest turns the ads on, MenuTouchTest the promotion icons.
    virtual void AdsAsUsual() {
        ad_mediation::Sdk::SetUserConsent(true);
        ad_mediation::Sdk::settings().noFill = true;
        services_.server.SetRule("/CrossPromotion/EnableController.php", tools::ServicesRule().WithBody("0"));
    }

    static engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
    // The player's tap at the centre of the element at `path`, through the UI hit test: it fails
    // the test when something else on screen catches it.
    static void Click(const std::string& path) {
        const std::optional<std::string> error = engine::PointerEvents::TapElement(path);
        ASSERT_EQ(error, std::nullopt) << error.value_or("");
    }
    static bool Active(const std::string& path) {
        engine::GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }

    static bool InMenuMode() { return Active("MenuCanvas") && Active("MenuViews") && !Active("Gameplay"); }
    static bool InGameplayMode() { return !Active("MenuCanvas") && !Active("MenuViews") && Active("Gameplay"); }

    // Waits, as a player does, until the main scene's loading panel has gone and the menu can be
    // touched.
    void WaitForTheMenu() { ASSERT_TRUE(RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3)); }

    // Presses play and runs past its 3 s hand-over.
    void PlayToGameplay() {
        WaitForTheMenu();
        Click("MenuCanvas/MainMenu/Play");
        RunSeconds(3.1f);
    }

    // Off in the daily bonus's own flows: then a fresh store opens the bonus screen.
    bool bonusSeenToday_ = true;
    game_test::TempStore store_;
    services_test::LoopbackServices services_;
    services_test::ServicesProbe probe_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace flows
