// Tearing down many objects at the end of a frame: every root of a scene destroyed at once, and
// every child of one parent destroyed at once, at 1k, 10k and 100k objects, so the cost per object
// shows whether it stays flat. The baseline frees the same count of heap objects of the same shape
// (a name and a component list) from a plain vector.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {

class TeardownProbe : public engine::Component {
public:
    int health = 100;
};

}  // namespace

HALLPASS_COMPONENT(TeardownProbe, "TeardownProbe") { type.Field("health", &TeardownProbe::health); }

namespace {

using Clock = std::chrono::steady_clock;

void Report(benchmark::State& state, Clock::duration elapsed) {
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}

void BM_DestroyEveryRoot(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::World world;
        std::vector<engine::GameObject*> made;
        made.reserve(count);
        for (int i = 0; i < count; ++i) {
            made.push_back(engine::GameObject::Create("Enemy"));
            made.back()->AddComponent<TeardownProbe>();
        }
        world.Frame(1e-6f);
        const auto t0 = Clock::now();
        for (auto* o : made) world.Destroy(o);
        world.Frame(1e-6f);
        Report(state, Clock::now() - t0);
        if (world.liveObjectCount() != 0) state.SkipWithError("objects left after the teardown");
    }
}
BENCHMARK(BM_DestroyEveryRoot)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DestroyEveryChild(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::World world;
        engine::GameObject* parent = engine::GameObject::Create("Pack");
        std::vector<engine::GameObject*> made;
        made.reserve(count);
        for (int i = 0; i < count; ++i) {
            made.push_back(engine::GameObject::Create("Enemy"));
            made.back()->AddComponent<TeardownProbe>();
            made.back()->transform().SetParent(&parent->transform());
        }
        world.Frame(1e-6f);
        const auto t0 = Clock::now();
        for (auto* o : made) world.Destroy(o);
        world.Frame(1e-6f);
        Report(state, Clock::now() - t0);
        if (parent->transform().childCount() != 0) state.SkipWithError("children left after the teardown");
    }
}
BENCHMARK(BM_DestroyEveryChild)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same count of objects of the same shape, freed from a plain vector.
struct PlainObject {
    std::string name = "Enemy";
    std::vector<std::unique_ptr<TeardownProbe>> components;
};

void BM_PlainVectorTeardown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<PlainObject>> made;
        made.reserve(count);
        for (int i = 0; i < count; ++i) {
            made.push_back(std::make_unique<PlainObject>());
            made.back()->components.push_back(std::make_unique<TeardownProbe>());
        }
        const auto t0 = Clock::now();
        made.clear();
        Report(state, Clock::now() - t0);
        benchmark::DoNotOptimize(made.data());
    }
}
BENCHMARK(BM_PlainVectorTeardown)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

