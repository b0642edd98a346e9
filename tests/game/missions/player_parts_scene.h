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
#include "game/missions/inputManagerZ_CN.h"
#include "tests/game/core/temp_store.h"

namespace missions_test {

class PlayerPartsScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kHud = "GameplayHUD";
    static constexpr const char* kPlayer = "CharacterManager/Player";

    void SetUp() override {
        statics_::ResetToLaunchValues();
        inputManagerZ_CN::ResetStatics();
        engine::Log::Clear();
        engine::Input::Reset();
        engine::PointerEvents::Reset();
        world = std::make_unique<engine::World>();
        Load();
    }
    void TearDown() override {
        world.reset();
        engine::Input::Reset();
        engine::PointerEvents::Reset();
    }

    void Load() {
        const auto err = engine::SceneManager::LoadSceneFromFile(engine::Assets::PathOf("scenes/player_parts.json").string());
        ASSERT_EQ(err, std::nullopt) << *err;
        world->Frame(kFrame);
    }
    // A relaunch of the application: a new process over the same store.
    void Relaunch() {
        world.reset();
        statics_::ResetToLaunchValues();
        inputManagerZ_CN::ResetStatics();
        store.Relaunch();
        world = std::make_unique<engine::World>();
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
