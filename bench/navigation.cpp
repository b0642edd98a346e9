// Navigation: building the mesh of a town-like scene and of a large tiled floor against loading it
// from its cache file, and 50 agents chasing a walking player through our layer against the raw
// Detour crowd doing the same (same tile, same agent settings, same snapped targets), interleaved
// in one loop.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "bench/navigation_town.h"
#include "bench/shipped_launch.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/ui/pointer_events.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

std::filesystem::path Folder() {
    static const auto folder = std::filesystem::temp_directory_path() / ("hallpass-bench-nav-" + std::to_string(::getpid()));
    return folder;
}

// Each iteration builds the current world's mesh afresh (the time reported), then loads the same mesh
// from the cache file the build wrote; the counters give both and their ratio.
void BuildThenLoadFromCache(benchmark::State& state) {
    double built = 0, cached = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(Folder());
        const auto t0 = Clock::now();
        NavMesh::Rebuild();
        const auto t1 = Clock::now();
        if (NavMesh::lastBuild().fromCache || NavMesh::lastBuild().empty) state.SkipWithError("the build did not build");
        NavMesh::Rebuild();
        const auto t2 = Clock::now();
        if (!NavMesh::lastBuild().fromCache) state.SkipWithError("the cached load did not load");
        built += std::chrono::duration<double, std::milli>(t1 - t0).count();
        cached += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(state.iterations());
    state.counters["build_ms"] = built / n;
    state.counters["cached_ms"] = cached / n;
    state.counters["cached_over_build"] = cached / built;
    state.counters["polygons"] = NavMesh::lastBuild().polygons;
}

// Arg 0: the generated town of bench/navigation_town.h; 1: the showcase scene (assets/scenes/town.json).
void BM_NavMeshBuildTown(benchmark::State& state) {
    NavMesh::SetCacheFolder(Folder());
    World world;
    if (state.range(0) == 0) {
        bench_town::Build(world);
    } else if (!SceneManager::LoadBuildList()) {
        state.SkipWithError("no build list");
        return;
    } else if (auto err = SceneManager::LoadSceneNow(2)) {
        state.SkipWithError(err->c_str());
        return;
    }
    BuildThenLoadFromCache(state);
    state.counters["colliders"] = double(NavMesh::lastBuild().colliders);
    std::filesystem::remove_all(Folder());
    NavMesh::SetCacheFolder({});
}
BENCHMARK(BM_NavMeshBuildTown)->ArgName("showcase")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A floor of 1400 x 600 m (21 tiles of 1024 cells) with 40 buildings of 20 m spread over it.
void LargeFloor(World& world) {
    auto box = [&](const char* name, Vector3 at, Vector3 size) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
    };
    box("Ground", {0, -0.5f, 0}, {1400, 1, 600});
    for (int i = 0; i < 40; ++i)
        box("Building", {float(i % 10) * 130 - 585, 4, float(i / 10) * 130 - 195}, {20, 8, 20});
}

// The large floor's tiled build against loading the same tiles from their cache file.
void BM_NavMeshBuildLargeFloor(benchmark::State& state) {
    NavMesh::SetCacheFolder(Folder());
    World world;
    LargeFloor(world);
    BuildThenLoadFromCache(state);
    state.counters["tiles"] = NavMesh::lastBuild().tiles;
    std::filesystem::remove_all(Folder());
    NavMesh::SetCacheFolder({});
}
BENCHMARK(BM_NavMeshBuildLargeFloor)->UseManualTime()->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// Arg 0: the shipped main town (its static colliders once play is pressed, as the game builds from
// them); 1: the
// large floor above. Each iteration builds the same geometry on one thread, then on
// DefaultBuildThreads(), alternately in one loop, and checks the two give the same bytes.
void BM_NavMeshBuildThreads(benchmark::State& state) {
    World world;
    if (state.range(0) == 0) {
        // Launched and played as a player does, so the geometry is what the game's own build sees.
        NavMesh::SetCacheFolder(Folder());
        if (!bench::LaunchToMenu(world) || PointerEvents::TapElement("MenuCanvas/MainMenu/Play") ||
            !bench::RunUntil(world, [] { return bench::Active("Gameplay") && !bench::Active("SceneFlow/LoadingPanel"); }, 10)) {
            state.SkipWithError("the main town did not get to play");
            return;
        }
        std::filesystem::remove_all(Folder());
        NavMesh::SetCacheFolder({});
    } else {
        LargeFloor(world);
    }
    const navigation::Geometry geometry = navigation::CollectStaticGeometry(world);
    const NavMeshSettings settings = NavMesh::settings();
    const int threads = navigation::DefaultBuildThreads();
    double serial = 0, parallel = 0;
    int tiles = 0, polygons = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const navigation::MeshBuild one = navigation::BuildMesh(geometry, settings, navigation::kTileCells, 1);
        const auto t1 = Clock::now();
        const navigation::MeshBuild many = navigation::BuildMesh(geometry, settings, navigation::kTileCells, threads);
        const auto t2 = Clock::now();
        if (one.mesh.tiles.empty() || navigation::EncodeMesh(one.mesh) != navigation::EncodeMesh(many.mesh))
            state.SkipWithError("the builds differ");
        tiles = int(many.mesh.tiles.size());
        polygons = many.polygons;
        serial += std::chrono::duration<double, std::milli>(t1 - t0).count();
        parallel += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(state.iterations());
    state.counters["serial_ms"] = serial / n;
    state.counters["parallel_ms"] = parallel / n;
    state.counters["speedup"] = serial / parallel;
    state.counters["threads"] = threads;
    state.counters["tiles"] = tiles;
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuildThreads)->ArgName("floor")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_Chase50(benchmark::State& state) {
    constexpr int kAgents = 50;
    constexpr float kDt = 1.0f / 60;
    NavMesh::SetCacheFolder(Folder());
    World world;
    bench_town::Build(world);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* o = world.CreateObject("Chaser");
        o->transform().SetPosition(bench_town::Start(i));
        auto* a = o->AddComponent<NavMeshAgent>();
        a->speed = 3.5f;
        a->radius = 0.5f;
        agents.push_back(a);
    }
    world.Frame(kDt);  // builds the mesh, the agents join the crowd, and time has a step
    auto* nav = world.GetSubsystem<NavigationWorld>();
    std::ifstream in(NavMesh::lastBuild().cacheFile, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bench_town::RawCrowd raw(std::vector<uint8_t>(file.begin() + 32, file.end()), kAgents, 3.5f, 0.5f);
    double rawSeconds = 0, layerSeconds = 0;
    int frame = 0;
    for (auto _ : state) {
        const Vector3 player = bench_town::Player(frame++);
        const auto t0 = Clock::now();
        raw.Chase(player, kDt);
        const auto t1 = Clock::now();
        for (NavMeshAgent* a : agents) a->SetDestination(player);
        nav->AfterUpdate();
        const auto t2 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        layerSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(state.iterations());
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["layer_us"] = layerSeconds / n * 1e6;
    state.counters["ratio"] = layerSeconds / rawSeconds;
    std::filesystem::remove_all(Folder());
    NavMesh::SetCacheFolder({});
}
BENCHMARK(BM_Chase50)->UseManualTime()->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
