#pragma once
// What the benchmarks of the shipped main scene share: one scratch data folder for the whole run
// (the store and the navigation cache), and the launch a player makes from the loader to the menu.
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/scratch_data_folder.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/rect.h"
#include "game/core/statics_.h"
#include "game/economy/dailyBonus_main.h"
#include "game/economy/localDateBinary.h"
#include "packages/ad_mediation/sdk.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

inline bool Active(const std::string& path) {
    engine::GameObject* o = engine::World::Current().ObjectAtPath(path);
    return o && o->activeInHierarchy();
}

// Frames of 1/60 s until `done` holds, for at most `seconds` of game time.
template <class Done>
bool RunUntil(engine::World& world, Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        world.Frame(kFrame);
        if (done()) return true;
    }
    return false;
}

// Made on first use, removed when the run ends; false when it could not be made.
inline bool UseRunFolder() {
    static engine::ScratchDataFolder folder{"bench"};
    return folder.error().empty();
}

// A fresh install launched to the menu, the loading panel gone. Today's daily bonus counts as
// seen, so its screen does not cover the menu's buttons; consent is given and the ads never fill,
// so nothing covers the screen. False when the folder cannot be made or a step never comes.
inline bool LaunchToMenu(engine::World& world) {
    if (!UseRunFolder()) return false;
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(dailyBonus_main::kSysString,
                                   localDateBinary::Format(localDateBinary::UtcTicks(engine::WallClock::Now())));
    statics_::ResetToLaunchValues();
    ad_mediation::Sdk::SetUserConsent(true);
    ad_mediation::Sdk::settings().noFill = true;
    engine::Screen::SetSize(1280, 720);
    if (!engine::SceneManager::LoadBuildList() || engine::SceneManager::LoadSceneNow(0)) return false;
    return RunUntil(world, [] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10) &&
           RunUntil(world, [] { return !Active("SceneFlow/LoadingPanel"); }, 3);
}

}  // namespace bench
