// Waiting routines cost nothing per frame; resuming one costs about a bare coroutine resume.
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <functional>
#include <vector>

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

namespace {

// The baseline a scheduler must beat: coroutines that queue themselves in a vector for the next
// frame, and a frame that swaps the vectors and resumes each. No stop checks, no owners.
struct MiniScheduler {
    std::vector<std::coroutine_handle<>> now, next;
    void Frame() {
        std::swap(now, next);
        next.clear();
        for (auto h : now) h.resume();
    }
};

struct MiniNextFrame {
    MiniScheduler& s;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { s.next.push_back(h); }
    void await_resume() const noexcept {}
};

struct MiniRoutine {
    struct promise_type {
        MiniRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

MiniRoutine MiniEveryFrame(MiniScheduler& s, int& counter) {
    for (;;) {
        co_await MiniNextFrame{s};
        ++counter;
    }
}

// The engine's frame of 1,000 next-frame routines and the minimal scheduler's, timed in
// alternation; the ratio is engine / minimal per resume.
void BM_ResumeVsMinimalVectorScheduler(benchmark::State& state) {
    constexpr int kRoutines = 1000;
    engine::World world;
    auto* owner = engine::GameObject::Create("o")->AddComponent<Owner>();
    int counter = 0, miniCounter = 0;
    for (int i = 0; i < kRoutines; ++i) owner->StartCoroutine(EveryFrame(counter));
    world.Frame();
    MiniScheduler mini;
    std::vector<MiniRoutine> minis;
    for (int i = 0; i < kRoutines; ++i) minis.push_back(MiniEveryFrame(mini, miniCounter));
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, miniTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.Frame(1e-6f);
        const auto t1 = Clock::now();
        mini.Frame();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        miniTime += t2 - t1;
    }
    for (auto& m : minis) m.h.destroy();
    const double resumes = static_cast<double>(state.iterations()) * kRoutines;
    state.counters["engine_ns"] = std::chrono::duration<double, std::nano>(engineTime).count() / resumes;
    state.counters["minimal_ns"] = std::chrono::duration<double, std::nano>(miniTime).count() / resumes;
    state.counters["ratio"] = std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(miniTime).count();
    benchmark::DoNotOptimize(counter + miniCounter);
}
BENCHMARK(BM_ResumeVsMinimalVectorScheduler);

// A routine waiting on a condition that stays false (WaitUntil) or stays true (WaitWhile): its cost
// per frame, against calling the same std::function conditions directly, timed in alternation.
template <bool kWhile>
void ConditionWaitPerWaitingRoutine(benchmark::State& state) {
    const auto routines = static_cast<int>(state.range(0));
    engine::World world;
    auto* owner = engine::GameObject::Create("o")->AddComponent<Owner>();
    bool never = false;
    for (int i = 0; i < routines; ++i) {
        owner->StartCoroutine([](bool& flag) -> engine::Routine {
            if constexpr (kWhile) {
                co_await engine::WaitWhile([&flag] { return !flag; });
            } else {
                co_await engine::WaitUntil([&flag] { return flag; });
            }
        }(never));
    }
    world.Frame();
    std::vector<std::function<bool()>> conditions(static_cast<size_t>(routines), [&never] { return never; });
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, plainTime{};
    int trues = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.Frame(1e-6f);
        const auto t1 = Clock::now();
        for (const auto& c : conditions) trues += c();
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        plainTime += t2 - t1;
    }
    if (world.scheduler().RunningCount() != static_cast<size_t>(routines)) state.SkipWithError("a wait ended");
    const double checks = static_cast<double>(state.iterations()) * routines;
    state.counters["frame_ns_per_routine"] = std::chrono::duration<double, std::nano>(engineTime).count() / checks;
    state.counters["condition_call_ns"] = std::chrono::duration<double, std::nano>(plainTime).count() / checks;
    state.counters["ratio"] = std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(plainTime).count();
    benchmark::DoNotOptimize(trues);
}
void BM_WaitUntilPerWaitingRoutine(benchmark::State& state) { ConditionWaitPerWaitingRoutine<false>(state); }
void BM_WaitWhilePerWaitingRoutine(benchmark::State& state) { ConditionWaitPerWaitingRoutine<true>(state); }
BENCHMARK(BM_WaitUntilPerWaitingRoutine)->Arg(1000);
BENCHMARK(BM_WaitWhilePerWaitingRoutine)->Arg(1000);

}  // namespace
