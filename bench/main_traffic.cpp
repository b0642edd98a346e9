// The shipped main scene's gameplay frame with its traffic, logic only (no renderer).
//
// BM_MainTownFrame/1/1: one World::Frame of the main scene in gameplay mode, entered as a player
// does (loader, menu, Play; a fresh install that has seen today's daily bonus, so mission 1 runs
// with its two enemies awake), once
// the traffic spawner has filled the town: its cars driving their loops on Bullet's raycast
// vehicle, braking for each other and for walkers, and its pedestrians walking Detour's crowd,
// while the player walks round the main street's and the cross street's pavements (the stick
// pushed toward one corner after another, so the spawner moves with it). Physics steps, updates,
// routines, AI, the HUD. BM_MainTownFrame/1/0: the same with the player standing at the first
// start point, on the main street between its two lanes. A run in which the player left play
// (drowned, dead: time stops, frames get cheap) ends with an error instead of a figure.
// BM_MainTownFrame/0/x, the baseline in the same run: the same launch, the same walk (or stand),
// the same frames with the spawner told to keep no cars and no walkers.
// Each iteration is one frame; 1200 frames (20 s of game time) a repetition.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench/shipped_launch.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"
#include "packages/traffic/TrafficSpawner.h"

namespace {

// A setup that went wrong ends the run naming its line: a figure of another frame would mislead.
[[noreturn]] void Fail(int line) {
    std::fprintf(stderr, "bench_main_traffic: setup failed at line %d\n", line);
    std::abort();
}
#define REQUIRE(x) \
    if (!(x)) Fail(__LINE__)

using bench::Active;
using bench::kFrame;
using bench::RunUntil;

// The stick toward each corner in turn, as a thumb pushes it (its up is the camera's forward on
// the ground): down the main street's pavement, west along the cross street's and back, on land.
struct Patrol {
    static constexpr engine::Vector3 kCorners[] = {{3.8f, 0, -30}, {3.8f, 0, 2.2f}, {-30, 0, 2.2f}, {3.8f, 0, 2.2f}};
    int next = 0;
    void Step(const engine::GameObject& player) {
        engine::Vector3 to = kCorners[next] - player.transform().position();
        to.y = 0;
        if (glm::length(to) < 1.0f) {
            next = (next + 1) % 4;
            return;
        }
        engine::Vector3 forward{0, 0, 1};
        if (const engine::Camera* cam = engine::Camera::main()) {
            const engine::Vector3 f = cam->transform().forward();
            if (std::abs(f.x) + std::abs(f.z) > 1e-4f) forward = glm::normalize(engine::Vector3{f.x, 0, f.z});
        }
        const engine::Vector3 right{forward.z, 0, -forward.x}, d = glm::normalize(to);
        engine::Input::SetAxis("Horizontal", glm::dot(d, right));
        engine::Input::SetAxis("Vertical", glm::dot(d, forward));
    }
};

void BM_MainTownFrame(benchmark::State& state) {
    const bool traffic = state.range(0) != 0, walking = state.range(1) != 0;
    engine::World world;
    REQUIRE(bench::LaunchToMenu(world));
    auto* spawner = world.ObjectAtPath("Gameplay/Traffic")->GetComponent<traffic::TrafficSpawner>();
    REQUIRE(spawner);
    const int cars = spawner->maxCars, walkers = spawner->maxPedestrians;
    if (!traffic) spawner->maxCars = spawner->maxPedestrians = 0;
    REQUIRE(!engine::PointerEvents::TapElement("MenuCanvas/MainMenu/Play"));
    REQUIRE(RunUntil(world, [] { return Active("Gameplay") && !Active("SceneFlow/LoadingPanel"); }, 10));
    engine::GameObject* player = world.ObjectAtPath("Gameplay/CharacterManager/Player");
    REQUIRE(player);
    Patrol patrol;
    for (int i = 0; i < 6 * 60; ++i) {  // the spawner fills the town
        if (walking) patrol.Step(*player);
        world.Frame(kFrame);
    }
    REQUIRE(!traffic || (spawner->carCount() == cars && spawner->pedestrianCount() == walkers));
    for (auto _ : state) {
        if (walking) patrol.Step(*player);
        world.Frame(kFrame);
    }
    engine::Input::SetAxis("Horizontal", 0.0f);
    engine::Input::SetAxis("Vertical", 0.0f);
    state.counters["cars"] = spawner->carCount();
    state.counters["walkers"] = spawner->pedestrianCount();
    // Still in play (not drowned or dead, which would stop time and make the frames cheap).
    REQUIRE(engine::Time::timeScale() == 1.0f);
}
BENCHMARK(BM_MainTownFrame)->ArgsProduct({{0, 1}, {1, 0}})->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
