#pragma once
// The player's parts of the gameplay mode (HUD, character bridge and player, effects) on a small
// quay with a water basin, as assets/scenes/main_gameplay_parts.py writes them, over a fresh
// store. Taps go through the UI hit test, as a player's finger.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"
#include "game/core/statics_.h"
#include "game/missions/characterGameManager.h"
#include "game/missions/gameController.h"
#include "game/missions/inputManagerZ_CN.h"
#include "game/services/OrvoAdsManager.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/services/services_probe.h"

namespace missions_test {

class PlayerPartsScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kHud = "GameplayHUD";
    static constexpr const char* kPlayer = "CharacterManager/Player";

    void SetUp() override {
        NewProcess();
        engine::Log::Clear();
        engine::Input::Reset();
        engine::PointerEvents::Reset();
        NewWorld();
        Load();
    }
    void TearDown() override {
        world.reset();
        engine::Input::Reset();
        engine::PointerEvents::Reset();
        services_test::ServicesProbe::NewProcess();
    }
    // A world with the ads manager (its consent answered, nothing to fill), as the loader leaves it.
    void NewWorld() {
        services_test::ServicesProbe::NewProcess();
        ad_mediation::Sdk::SetUserConsent(true);
        ad_mediation::Sdk::settings().noFill = true;
        world = std::make_unique<engine::World>();
        world->CreateObject("Ads")->AddComponent<OrvoAdsManager>();
    }

    // The process-wide values as a new launch has them, with play already pressed.
    static void NewProcess() {
        statics_::ResetToLaunchValues();
        statics_::bd_mainMenuFirst = false;
        inputManagerZ_CN::ResetStatics();
        gameController::all_static_zero();
        gameController::pressOnlyOneTime = false;
    }
    // Loads the quay; with `settle`, plays until the player is in control.
    void Load(bool settle = true) {
        const auto err = engine::SceneManager::LoadSceneFromFile(engine::Assets::PathOf("scenes/player_parts.json").string());
        ASSERT_EQ(err, std::nullopt) << *err;
        world->Frame(kFrame);
        if (!settle) return;
        // The loading panel covers the screen until the bridge has placed the player, and the
        // gameplay controller puts the player at the level's start point 0.81 s in.
        for (int i = 0; i < 120 && (LoadingShown() || !BridgeStarted()); ++i) world->Frame(kFrame);
        ASSERT_FALSE(LoadingShown());
        Run(0.5f);
    }
    static bool LoadingShown() {
        engine::GameObject* panel = At("SceneFlow/LoadingPanel");
        return panel && panel->activeInHierarchy();
    }
    static bool BridgeStarted() {
        auto* bridge = characterGameManager::instance.get();
        return bridge && bridge->started();
    }
    // A relaunch of the application: a new process over the same store.
    void Relaunch() {
        world.reset();
        NewProcess();
        store.Relaunch();
        NewWorld();
        Load();
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world->Frame(kFrame);
    }
    static engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
    static bool Shown(const std::string& path) {
        engine::GameObject* o = At(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    template <class T>
    static T* Get(const std::string& path) {
        engine::GameObject* o = At(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }
    static std::string Hud(const std::string& rest) { return std::string(kHud) + "/" + rest; }
    // A tap at the element's centre through the UI hit test, then a frame.
    void Tap(const std::string& path) {
        const std::optional<std::string> error = engine::PointerEvents::TapElement(path);
        ASSERT_EQ(error, std::nullopt) << error.value_or("");
        world->Frame(kFrame);
    }

    game_test::TempStore store;
    std::unique_ptr<engine::World> world;
};

}  // namespace missions_test
