// The main scene's gameplay mode: its frame with the harbour town, the mission's enemies, the
// player and the HUD, and the way into it from the menu's play button.
//
// BM_GameplayFrameLogic: one World::Frame of the shipped main scene in gameplay mode, mission 1
// running (its two enemies awake, the player standing at its first place), no renderer: physics
// steps, updates, routines, AI, the HUD. Baseline BM_TownShowcaseFrameLogic: one frame of the open-
// world packages' own scene (town.json: the same character, camera, joystick, minimap and health
// bar packages with one player and one enemy, four buildings), timed in the same run.
// BM_GameplayFrameFight: the same frame while both enemies fight the player.
// BM_GameplayFrameWithDrawing: the same frame and its 1280 x 720 picture (headless EGL).
// BM_EnterGameplay: from the play tap to the first frame under control (the loading panel gone),
// one launch per iteration with the navigation mesh read from the cache the first launch wrote;
// reports the wall time of the launch to the menu and of the hand-over separately (the mesh is
// first needed when mission 1's enemies wake, inside the hand-over).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>

#include "bench/shipped_launch.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/pointer_events.h"
#include "packages/character/HealthController.h"
#include "packages/character/MeleeAI.h"

namespace {

using bench::Active;
using bench::kFrame;

void LaunchToMenu(engine::World& world) {
    if (!bench::LaunchToMenu(world)) std::abort();
}

// Play tapped; frames until the player is in control.
int PlayUntilReady(engine::World& world) {
    if (engine::PointerEvents::TapElement("MenuCanvas/MainMenu/Play")) std::abort();
    int frames = 0;
    for (; frames < 600; ++frames) {
        world.Frame(kFrame);
        if (Active("Gameplay") && Active("Gameplay/Missions/Goals/zeeMarket") && !Active("SceneFlow/LoadingPanel")) break;
    }
    return frames + 1;
}

void BM_GameplayFrameLogic(benchmark::State& state) {
    engine::World world;
    LaunchToMenu(world);
    PlayUntilReady(world);
    world.RunFrames(120, kFrame);
    for (auto _ : state) world.Frame(kFrame);
    size_t objects = 0;
    world.ForEachObject([&](engine::GameObject&) { ++objects; }, true);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_GameplayFrameLogic)->Unit(benchmark::kMicrosecond);

// The same frame during the fight: the player (made immortal, so the fight goes on for the whole
// measurement) stands between mission 1's two enemies, who chase and strike it.
void BM_GameplayFrameFight(benchmark::State& state) {
    engine::World world;
    LaunchToMenu(world);
    PlayUntilReady(world);
    engine::GameObject* player = world.ObjectAtPath("Gameplay/CharacterManager/Player");
    if (!player) std::abort();
    player->GetComponent<character::HealthController>()->isImmortal = true;
    player->transform().SetPosition({-4, 0, 17});
    world.RunFrames(120, kFrame);
    const auto* ai = world.ObjectAtPath("Gameplay/Missions/Stages/Mission1/Thug1")->GetComponent<character::MeleeAI>();
    for (auto _ : state) world.Frame(kFrame);
    state.counters["enemy_attacking"] = ai->state() == character::AIState::Attack ? 1 : 0;
}
BENCHMARK(BM_GameplayFrameFight)->Unit(benchmark::kMicrosecond);

void BM_TownShowcaseFrameLogic(benchmark::State& state) {
    engine::World world;
    if (!bench::UseRunFolder() || !engine::SceneManager::LoadBuildList() || engine::SceneManager::LoadSceneNow(2))
        std::abort();
    world.RunFrames(120, kFrame);
    for (auto _ : state) world.Frame(kFrame);
    size_t objects = 0;
    world.ForEachObject([&](engine::GameObject&) { ++objects; }, true);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_TownShowcaseFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameWithDrawing(benchmark::State& state) {
    engine::World world;
    LaunchToMenu(world);
    PlayUntilReady(world);
    world.RunFrames(120, kFrame);
    engine::SceneRenderer renderer(1280, 720);
    if (!renderer.error().empty()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    renderer.Draw();  // texts into the cache, as after the first frame
    for (auto _ : state) {
        world.Frame(kFrame);
        renderer.Draw();
    }
    state.counters["draw_calls"] = static_cast<double>(renderer.stats().drawCalls);
}
BENCHMARK(BM_GameplayFrameWithDrawing)->Unit(benchmark::kMillisecond);

void BM_EnterGameplay(benchmark::State& state) {
    {
        engine::World warm;  // the first launch writes the navigation cache (built when mission 1's enemies wake)
        LaunchToMenu(warm);
        PlayUntilReady(warm);
    }
    double loadMs = 0, handOverMs = 0, gameSeconds = 0, navMs = 0;
    bool cached = true;
    for (auto _ : state) {
        engine::World world;
        const auto t0 = std::chrono::steady_clock::now();
        LaunchToMenu(world);
        const auto t1 = std::chrono::steady_clock::now();
        gameSeconds += PlayUntilReady(world) * kFrame;
        const auto t2 = std::chrono::steady_clock::now();
        const engine::NavMesh::BuildInfo nav = engine::NavMesh::lastBuild();
        cached = cached && nav.built && nav.fromCache;
        navMs += nav.milliseconds;
        loadMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        handOverMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["launch_to_menu_ms"] = loadMs / n;
    state.counters["play_to_control_ms"] = handOverMs / n;
    state.counters["play_to_control_game_s"] = gameSeconds / n;
    state.counters["navmesh_from_cache"] = cached ? 1 : 0;
    state.counters["navmesh_ms"] = navMs / n;
}
BENCHMARK(BM_EnterGameplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
