// Rendering a 1280 x 720 picture of a busy scene: 2,000 renderers (boxes, round shapes, lines) and
// 200 UI elements (images with text labels), against clearing the same surface and blitting it to
// another of the same size. The ratio is reported as a counter of the render case, from a baseline
// timed in the same process just before.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;

void BuildScene(World& world) {
    Screen::SetSize(kWidth, kHeight);
    GameObject* eye = world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 20, 0});
    eye->AddComponent<Camera>();
    RandomSource& rng = world.random();
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};
    for (int i = 0; i < 2000; ++i) {
        GameObject* o = world.CreateObject("R" + std::to_string(i));
        o->transform().SetPosition({rng.Range(-30.0f, 30.0f), rng.Range(0.0f, 3.0f), rng.Range(-18.0f, 18.0f)});
        o->transform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
        if (i % 10 == 9) {
            auto* line = o->AddComponent<LineRenderer>();
            line->useWorldSpace = false;
            line->positions = {{0, 0, 0}, {2, 0, 1}, {3, 0, -1}};
            line->color = {1, 1, 0, 1};
            continue;
        }
        auto* m = o->AddComponent<MeshRenderer>();
        m->shape = shapes[i % 4];
        m->size = {rng.Range(0.3f, 1.5f), 1, rng.Range(0.3f, 1.5f)};
        m->color = {rng.Range(0.2f, 1.0f), rng.Range(0.2f, 1.0f), rng.Range(0.2f, 1.0f), 1};
    }
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {  // 100 buttons, each an image with a text child: 200 elements
        GameObject* b = world.CreateObject("B" + std::to_string(i), &canvas->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {float(10 + (i % 10) * 126), float(10 + (i / 10) * 70)};
        rt->sizeDelta = {120, 60};
        b->AddComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 0.8f};
        b->AddComponent<Button>();
        GameObject* label = world.CreateObject("Label", &b->transform());
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->anchorMin = {0, 0};
        lrt->anchorMax = {1, 1};
        lrt->sizeDelta = {0, 0};
        auto* text = label->AddComponent<Text>();
        text->text = "Button " + std::to_string(i);
        text->fontSize = 16;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = Colors::white;
    }
}

// Clearing the picture and blitting it to a second surface, as a window would show it.
double BaselineSeconds(SceneRenderer& renderer, SDL_Surface* target, int rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        renderer.Clear();
        SDL_BlitSurface(renderer.surface(), nullptr, target, nullptr);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void BM_BaselineClearAndBlit(benchmark::State& state) {
    World world;
    SceneRenderer renderer(kWidth, kHeight);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        renderer.Clear();
        SDL_BlitSurface(renderer.surface(), nullptr, target, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(target);
}
BENCHMARK(BM_BaselineClearAndBlit)->Unit(benchmark::kMillisecond);

void BM_RenderScene2000Renderers200UI(benchmark::State& state) {
    World world;
    BuildScene(world);
    SceneRenderer renderer(kWidth, kHeight);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer.Draw();  // texts rendered once into the cache, as after the first frame of a game
    const double baseline = BaselineSeconds(renderer, target, 200);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw();
        SDL_BlitSurface(renderer.surface(), nullptr, target, nullptr);
        benchmark::ClobberMemory();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perFrame = total / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["baseline_ms"] = baseline * 1e3;
    state.counters["ratio"] = perFrame / baseline;
    SDL_FreeSurface(target);
}
BENCHMARK(BM_RenderScene2000Renderers200UI)->Unit(benchmark::kMillisecond);

}  // namespace
