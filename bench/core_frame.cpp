// One frame of 10,000 enabled components with an empty Update, against a plain loop of virtual
// calls over the same components: apart, and timed in alternation in one benchmark so that a change
// of the machine's load lands on both sides of the ratio.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/alternation.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {

class Ticker : public engine::Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

constexpr int kCount = 10'000;

struct Fixture {
    engine::World world;
    std::vector<engine::Component*> components;
    Fixture() {
        for (int i = 0; i < kCount; ++i) components.push_back(engine::GameObject::Create("t")->AddComponent<Ticker>());
        world.Frame();
    }
};

void BM_FrameOf10kUpdates(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.world.Frame();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameOf10kUpdates);

void BM_Baseline10kVirtualCalls(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        for (engine::Component* c : f.components) c->Update();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Baseline10kVirtualCalls);

void BM_FrameVsVirtualCalls(benchmark::State& state) {
    Fixture f;
    bench::Alternation timed;
    for (auto _ : state) {
        timed.Case([&] { f.world.Frame(); });
        timed.Baseline([&] {
            for (engine::Component* c : f.components) c->Update();
        });
    }
    timed.Report<std::micro>(state, "frame_us", "plain_us");
}
BENCHMARK(BM_FrameVsVirtualCalls);

}  // namespace
