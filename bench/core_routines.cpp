// Waiting routines cost nothing per frame; resuming one costs about a bare coroutine resume.
#include <benchmark/benchmark.h>

#include <coroutine>

#include "engine/core/world.h"

namespace {

class Owner : public engine::Component {};

engine::Routine WaitLong() { co_await engine::WaitForSeconds(1e6f); }  // longer than any run

engine::Routine EveryFrame(int& counter) {
    for (;;) {
        co_await engine::NextFrame{};
        ++counter;
    }
}

void BM_FrameWith10kWaitingRoutines(benchmark::State& state) {
    engine::World world;
    auto* owner = engine::GameObject::Create("o")->AddComponent<Owner>();
    for (int i = 0; i < state.range(0); ++i) owner->StartCoroutine(WaitLong());
    world.Frame();
    // Frames of 1 microsecond: the waits stay pending for the whole run.
    for (auto _ : state) world.Frame(1e-6f);
    state.counters["waiting"] = static_cast<double>(world.scheduler().RunningCount());
}
BENCHMARK(BM_FrameWith10kWaitingRoutines)->Arg(0)->Arg(10'000);

void BM_ResumePerRoutine(benchmark::State& state) {
    engine::World world;
    auto* owner = engine::GameObject::Create("o")->AddComponent<Owner>();
    int counter = 0;
    constexpr int kRoutines = 1000;
    for (int i = 0; i < kRoutines; ++i) owner->StartCoroutine(EveryFrame(counter));
    world.Frame();
    // Frames of 1 microsecond: no physics step falls due, so the frame is the routines' own cost
    // (an empty frame is about 150 ns, 0.15 ns per routine here).
    for (auto _ : state) world.Frame(1e-6f);
    state.SetItemsProcessed(state.iterations() * kRoutines);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_ResumePerRoutine);

// The same number of bare resumes of a coroutine that suspends forever in a loop.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

Bare BareLoop(int& counter) {
    for (;;) {
        co_await std::suspend_always{};
        ++counter;
    }
}

void BM_BaselineBareResume(benchmark::State& state) {
    int counter = 0;
    constexpr int kRoutines = 1000;
    std::vector<Bare> all;
    for (int i = 0; i < kRoutines; ++i) all.push_back(BareLoop(counter));
    for (auto _ : state) {
        for (auto& b : all) b.h.resume();
    }
    for (auto& b : all) b.h.destroy();
    state.SetItemsProcessed(state.iterations() * kRoutines);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_BaselineBareResume);

}  // namespace
