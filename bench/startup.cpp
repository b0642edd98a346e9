// Start-up to the first frame, as `hallpass run` starts: a World (with every subsystem), the build
// list, the first scene of the list read and built, and its first frame; and the same up to the
// first picture (a 1280 x 720 renderer made and the frame drawn). For reference, in the same run:
// reading and parsing that scene's file alone, the part no engine can skip.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/scene_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

void StartToFirstFrame() {
    engine::World world;
    if (!engine::SceneManager::LoadBuildList()) std::abort();
    if (engine::SceneManager::LoadSceneNow(0)) std::abort();
    world.Frame(1.0f / 60.0f);
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const std::string first = engine::SceneManager::LoadBuildList() ? engine::SceneManager::ScenePath(0) : "";
    double parseSeconds = 0;
    for (auto _ : state) {
        StartToFirstFrame();
        state.PauseTiming();
        const auto t0 = Clock::now();
        auto text = engine::Assets::ReadText(engine::Assets::PathOf(first));
        if (!text) std::abort();
        benchmark::DoNotOptimize(nlohmann::json::parse(*text));
        parseSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        state.ResumeTiming();
    }
    state.counters["scene_parse_ms"] = parseSeconds / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstPicture(benchmark::State& state) {
    for (auto _ : state) {
        engine::World world;
        if (!engine::SceneManager::LoadBuildList()) std::abort();
        if (engine::SceneManager::LoadSceneNow(0)) std::abort();
        engine::SceneRenderer renderer(1280, 720);
        world.Frame(1.0f / 60.0f);
        renderer.Draw();
    }
}
BENCHMARK(BM_StartUpToFirstPicture)->Unit(benchmark::kMillisecond);

}  // namespace
