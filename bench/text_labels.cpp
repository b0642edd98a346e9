// Labels that change: 100 UI texts (a score, a timer, a counter: new words every frame), drawn at
// 1280 x 720, against the same frame with the labels left as they were, whose pictures come from the
// renderer's text cache. Both frames alternate in one benchmark; the difference over 100 is the cost
// of re-rendering one changed label.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720, kLabels = 100;

std::vector<Text*> BuildLabels(World& world) {
    Screen::SetSize(kWidth, kHeight);
    GameObject* eye = world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    std::vector<Text*> labels;
    for (int i = 0; i < kLabels; ++i) {
        GameObject* label = world.CreateObject("Label" + std::to_string(i), &canvas->transform());
        auto* rt = label->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {float(10 + (i % 10) * 126), float(10 + (i / 10) * 70)};
        rt->sizeDelta = {120, 60};
        auto* text = label->AddComponent<Text>();
        text->text = "Score 0";
        text->fontSize = 16;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = Colors::white;
        labels.push_back(text);
    }
    return labels;
}

void BM_LabelsChangingEveryFrame(benchmark::State& state) {
    World world;
    std::vector<Text*> labels = BuildLabels(world);
    SceneRenderer renderer(kWidth, kHeight);
    renderer.Draw();  // the unchanged labels are in the cache from here on
    int score = 0;
    double changed = 0, unchanged = 0;
    for (auto _ : state) {
        ++score;
        const auto t0 = Clock::now();
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->text = "Score " + std::to_string(score * 100 + int(i));
        renderer.Draw();
        const auto t1 = Clock::now();
        for (Text* label : labels) label->text = "Score 0";
        renderer.Draw();  // back to the cached words: the frame without re-rendering
        const auto t2 = Clock::now();
        changed += std::chrono::duration<double>(t1 - t0).count();
        unchanged += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["changed_ms"] = changed / n * 1e3;
    state.counters["unchanged_ms"] = unchanged / n * 1e3;
    state.counters["per_label_us"] = (changed - unchanged) / n / kLabels * 1e6;
    state.counters["ratio"] = changed / unchanged;
}
BENCHMARK(BM_LabelsChangingEveryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
