// Tearing down many objects at the end of a frame: every root of a scene destroyed at once, and
// every child of one parent destroyed at once, at 1k, 10k and 100k objects, so the cost per object
// shows whether it stays flat. The baseline frees the same count of heap objects of the same shape
// (a name and a component list) from a plain vector. And one object destroyed among many per
// frame, whose cost should not grow with the many.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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


// One object destroyed among many, every frame, as a game destroys one enemy or one shot: the
// frame with that destruction (and a replacement made, so the count stays), against the same
// order-keeping removal from a plain vector of plain objects at a known place (the tail moves
// down, one object freed and one made), timed in alternation.
// range(1): 0 destroys an object at a scattered place, 1 the newest (a shot fired and gone).
void BM_DestroyOneOfMany(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool newest = state.range(1) == 1;
    engine::World world;
    std::vector<engine::GameObject*> made;
    made.reserve(count);
    for (int i = 0; i < count; ++i) {
        made.push_back(engine::GameObject::Create("Enemy"));
        made.back()->AddComponent<TeardownProbe>();
    }
    std::vector<std::unique_ptr<PlainObject>> plain;
    plain.reserve(count);
    for (int i = 0; i < count; ++i) {
        plain.push_back(std::make_unique<PlainObject>());
        plain.back()->components.push_back(std::make_unique<TeardownProbe>());
    }
    world.Frame(1e-6f);
    const size_t live = world.liveObjectCount();  // objects and components
    uint64_t lcg = 12345;
    Clock::duration engineTime{}, idleTime{}, plainTime{};
    for (auto _ : state) {
        lcg = lcg * 6364136223846793005ull + 1442695040888963407ull;
        const size_t at = newest ? made.size() - 1 : static_cast<size_t>((lcg >> 33) % made.size());
        engine::GameObject* victim = made[at];
        // Our bookkeeping of who is where stays outside the timing (a swap removal).
        made[at] = made.back();
        made.pop_back();
        const auto t0 = Clock::now();
        world.Destroy(victim);
        engine::GameObject* fresh = engine::GameObject::Create("Enemy");
        fresh->AddComponent<TeardownProbe>();
        world.Frame(1e-6f);
        const auto t1 = Clock::now();
        world.Frame(1e-6f);  // the same frame with nothing destroyed
        const auto t2 = Clock::now();
        plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(at));  // where it is, known: no search
        plain.push_back(std::make_unique<PlainObject>());
        plain.back()->components.push_back(std::make_unique<TeardownProbe>());
        const auto t3 = Clock::now();
        made.push_back(fresh);
        engineTime += t1 - t0;
        idleTime += t2 - t1;
        plainTime += t3 - t2;
    }
    if (world.liveObjectCount() != live) state.SkipWithError("the count of objects changed");
    auto ns = [&](Clock::duration d) {
        return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["frame_with_destroy_ns"] = ns(engineTime);
    state.counters["idle_frame_ns"] = ns(idleTime);
    state.counters["destroy_ns"] = ns(engineTime) - ns(idleTime);
    state.counters["plain_ns"] = ns(plainTime);
    state.counters["ratio"] = (ns(engineTime) - ns(idleTime)) / ns(plainTime);
}
BENCHMARK(BM_DestroyOneOfMany)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"objects", "newest"});

}  // namespace

