// One frame of 1,000 animators, each looping a 0.25 s state with two events (so about one animator
// in eight fires an event each frame at 60 frames per second), against a plain loop of 1,000
// virtual calls over components of the same objects.
#include <benchmark/benchmark.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace {

class EventSink : public engine::Component {
public:
    void Step() { benchmark::ClobberMemory(); }
    void Update() override { benchmark::ClobberMemory(); }
};

}  // namespace

HALLPASS_COMPONENT(EventSink, "bench.EventSink") { type.Op("Step", &EventSink::Step); }

namespace {

constexpr int kCount = 1'000;

struct Fixture {
    engine::World world;
    std::vector<engine::Component*> sinks;
    std::vector<engine::Animator*> animators;
    Fixture() {
        engine::AnimatorController controller;
        auto error = engine::AnimatorController::FromText(R"({"parameters": [{"name": "speed", "type": "float"}],
            "states": [{"name": "Walk", "length": 0.25, "loop": true,
                        "events": [{"time": 0.1, "op": "Step"}, {"time": 0.6, "op": "Step"}]}]})",
                                                          "bench", controller);
        if (error) throw std::runtime_error(*error);
        for (int i = 0; i < kCount; ++i) {
            engine::GameObject* o = engine::GameObject::Create("walker");
            sinks.push_back(o->AddComponent<EventSink>());
            sinks.back()->SetEnabled(false);  // keeps the frame's update list empty
            auto* a = o->AddComponent<engine::Animator>();
            a->SetController(controller);
            a->speed = 0.5f + 0.001f * i;  // spread the events over the frames
            animators.push_back(a);
        }
        world.Frame();
        if (!engine::Log::Lines().empty()) throw std::runtime_error(engine::Log::Lines().back().text);
    }
};

void BM_FrameOf1kAnimatorsWithEvents(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.world.Frame();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameOf1kAnimatorsWithEvents);

// The animators' advance alone, without the rest of the frame.
void BM_AdvanceOf1kAnimatorsWithEvents(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        for (engine::Animator* a : f.animators) a->Advance(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AdvanceOf1kAnimatorsWithEvents);

void BM_Baseline1kVirtualCalls(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        for (engine::Component* c : f.sinks) c->Update();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Baseline1kVirtualCalls);

}  // namespace
