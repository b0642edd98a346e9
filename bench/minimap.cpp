// The minimap with 200 map items, per frame: the small map turning with a walking, turning target
// (every icon placed, turned and clamped or hidden), against the frame budget of 16.7 ms. The
// baseline in the same run does the arithmetic alone: the 200 map points and their inside test in
// a plain loop over the same positions, with no objects, no icons and no UI layout.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/rect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "packages/minimap/MapItem.h"
#include "packages/minimap/MiniMap.h"

namespace {

using namespace engine;

constexpr int kItems = 200;

Vector3 ItemAt(int i) { return {float((i * 37) % 120) - 60, 0, float((i * 53) % 120) - 60}; }
float YawAt(int frame) { return float(frame % 360); }
Vector3 TargetAt(int frame) { return {std::sin(float(frame) * 0.01f) * 30, 0, std::cos(float(frame) * 0.01f) * 30}; }

void BM_MinimapFrame200(benchmark::State& state) {
    World world;
    GameObject* hud = world.CreateObject("HUD");
    hud->AddComponent<Canvas>();
    GameObject* panel = world.CreateObject("Map", &hud->transform());
    auto* rt = panel->AddComponent<RectTransform>();
    rt->sizeDelta = {230, 230};
    panel->AddComponent<Image>();
    GameObject* player = world.CreateObject("Player");
    GameObject* cam = world.CreateObject("MapCamera");
    cam->AddComponent<Camera>();
    for (int i = 0; i < kItems; ++i) {
        GameObject* o = world.CreateObject("Item");
        o->transform().SetPosition(ItemAt(i));
        auto* item = o->AddComponent<minimap::MapItem>();
        item->rotateWithObject = i % 4 == 0;
        item->clampToBorder = i % 10 == 0;
    }
    auto* map = hud->AddComponent<minimap::MiniMap>();
    map->target = &player->transform();
    map->mapPanel = rt;
    map->mapCamera = cam->GetComponent<Camera>();
    map->smallViewSize = 60;
    map->Refresh();  // the icons are made once
    int frame = 0;
    long shown = 0;
    for (auto _ : state) {
        player->transform().SetPosition(TargetAt(frame));
        player->transform().SetRotation(FromEuler({0, YawAt(frame), 0}));
        ++frame;
        map->Refresh();
        shown += map->shownIcons();
    }
    state.counters["icons_shown"] = double(shown) / double(state.iterations());
}
BENCHMARK(BM_MinimapFrame200)->Unit(benchmark::kMicrosecond);

void BM_MinimapArithmetic200(benchmark::State& state) {
    std::vector<Vector3> items;
    for (int i = 0; i < kItems; ++i) items.push_back(ItemAt(i));
    int frame = 0;
    for (auto _ : state) {
        const Vector3 c = TargetAt(frame);
        const float r = YawAt(frame++) * 0.0174533f, cs = std::cos(r), sn = std::sin(r), k = 230.0f / 60.0f;
        int inside = 0;
        for (const Vector3& p : items) {
            const float dx = p.x - c.x, dz = p.z - c.z;
            const float x = (dx * cs - dz * sn) * k, y = (dx * sn + dz * cs) * k;
            inside += std::abs(x) <= 115 && std::abs(y) <= 115;
        }
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_MinimapArithmetic200)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The map's picture: one headless 1280 x 720 picture of the showcase town (scene 2) with its map
// camera drawing the town into the minimap's 256-pixel render texture, against the same picture
// with that camera switched off, alternating in one loop. The difference is what the picture
// costs a frame (on Mesa's software rasteriser here).
void BM_MinimapPicture(benchmark::State& state) {
    World world;
    if (!SceneManager::LoadBuildList()) {
        state.SkipWithError("no build list");
        return;
    }
    if (auto err = SceneManager::LoadSceneNow(2)) {
        state.SkipWithError(err->c_str());
        return;
    }
    Screen::SetSize(1280, 720);
    SceneRenderer renderer(1280, 720);
    if (!renderer.error().empty()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    auto* mapCamera = world.ObjectAtPath("Map Camera")->GetComponent<Camera>();
    world.Frame(1.0f / 60);
    using Clock = std::chrono::steady_clock;
    double with = 0, without = 0;
    for (auto _ : state) {
        mapCamera->SetEnabled(true);
        auto t0 = Clock::now();
        renderer.Draw();
        auto t1 = Clock::now();
        mapCamera->SetEnabled(false);
        renderer.Draw();
        auto t2 = Clock::now();
        with += std::chrono::duration<double, std::milli>(t1 - t0).count();
        without += std::chrono::duration<double, std::milli>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = double(state.iterations());
    state.counters["with_map_ms"] = with / n;
    state.counters["without_map_ms"] = without / n;
    state.counters["map_picture_ms"] = (with - without) / n;
}
BENCHMARK(BM_MinimapPicture)->UseManualTime()->Iterations(60)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
