// The tween library: a frame of 1,000 running move tweens against a plain loop that interpolates
// the same 1,000 positions along the same curve and writes them to the same transforms; and the
// cost of starting a tween from a table of named arguments (in code, and from a tweenAnimation
// entry read from scene data).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/tween/tweenAnimation.h"
#include "packages/tweens/TweenSystem.h"
#include "packages/tweens/iTween.h"

namespace {

constexpr int kCount = 1000;
constexpr float kTime = 2.0f;

struct Movers {
    engine::World world;
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Vector3> from, to;
    Movers() {
        for (int i = 0; i < kCount; ++i) {
            auto* o = world.CreateObject("m" + std::to_string(i));
            o->transform().SetPosition({float(i), 0, 0});
            objects.push_back(o);
            from.push_back({float(i), 0, 0});
            to.push_back({float(i), 5, float(i % 7)});
        }
        world.Frame();  // a frame time for the steps to read
    }
};

// What the tweens do each frame: step, ease, write world positions (pingPong, so none ends).
void BM_Step1000MoveTweens(benchmark::State& state) {
    Movers m;
    for (int i = 0; i < kCount; ++i)
        tweens::iTween::MoveTo(m.objects[i], tweens::Hash("position", m.to[i], "time", kTime, "easetype",
                                                          tweens::EaseType::easeInOutQuad, "looptype", "pingPong"));
    auto* system = m.world.GetSubsystem<tweens::detail::TweenSystem>();
    for (auto _ : state) system->AfterUpdate();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Step1000MoveTweens);

// The baseline: the same curve and the same writes, by hand, over raw pointers.
void BM_Baseline1000Interpolations(benchmark::State& state) {
    Movers m;
    std::vector<float> elapsed(kCount, 0);
    std::vector<char> reverse(kCount, 0);
    const float dt = engine::Time::deltaTime();
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            elapsed[i] += dt;
            if (elapsed[i] >= kTime) elapsed[i] -= kTime, reverse[i] = !reverse[i];
            float p = elapsed[i] / kTime;
            if (reverse[i]) p = 1 - p;
            const float e = tweens::Ease(tweens::EaseType::easeInOutQuad, 0, 1, p);
            m.objects[i]->transform().SetPosition(m.from[i] + (m.to[i] - m.from[i]) * e);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Baseline1000Interpolations);

// Starting one tween from a table built on the spot; every 256 starts the stopped ones are cleared
// away, as a frame would.
void BM_StartMoveToFromTable(benchmark::State& state) {
    Movers m;
    auto* system = m.world.GetSubsystem<tweens::detail::TweenSystem>();
    int n = 0;
    for (auto _ : state) {
        engine::GameObject* o = m.objects[n % kCount];
        benchmark::DoNotOptimize(tweens::iTween::MoveTo(
            o, tweens::Hash("position", m.to[n % kCount], "time", 1.0f, "delay", 0.5f, "easetype", "easeInOutQuad",
                            "oncomplete", "Arrived")));
        tweens::iTween::Stop(o);
        if (++n % 256 == 0) system->AfterUpdate();
    }
}
BENCHMARK(BM_StartMoveToFromTable);

// Starting one entry of a tweenAnimation read from scene data: table, target, library call.
void BM_StartFromTweenAnimationEntry(benchmark::State& state) {
    engine::World world;
    const char* scene = R"({"name": "bench", "objects": [
        {"name": "T"},
        {"name": "Animated", "components": [{"type": "tweenAnimation", "fields": {"tweenDatas": [
          {"tweenType": "moveTo", "allArgs": [
            {"typeOfArg": "target", "gameObjectValue": "T"},
            {"typeOfArg": "position", "vector3Value": [0, 4, 0]},
            {"typeOfArg": "time", "floatValue": 1}, {"typeOfArg": "delay", "floatValue": 0.5},
            {"typeOfArg": "easeType", "typeOfDisplay": "String", "stringValue": "easeInOutQuad"},
            {"typeOfArg": "onComplete", "stringValue": "Arrived"}]}]}}]}]})";
    if (auto err = engine::SceneManager::LoadSceneFromText(scene, "bench.json")) {
        state.SkipWithError(err->c_str());
        return;
    }
    auto* animation = world.ObjectAtPath("Animated")->GetComponent<tweenAnimation>();
    engine::GameObject* target = world.ObjectAtPath("T");
    auto* system = world.GetSubsystem<tweens::detail::TweenSystem>();
    int n = 0;
    for (auto _ : state) {
        animation->tweenStart();
        tweens::iTween::Stop(target);
        if (++n % 256 == 0) system->AfterUpdate();
    }
}
BENCHMARK(BM_StartFromTweenAnimationEntry);

}  // namespace
