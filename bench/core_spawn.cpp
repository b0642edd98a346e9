// Spawning: Instantiate of a scene template (an object with a child and three components with
// fields) and its Destroy at the end of the frame, against building the same object by hand through
// Create and AddComponent and destroying it the same way; and the heap bytes an object costs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

// Every allocation of this program is counted, so a figure can say what an object costs. (GCC
// takes the malloc/free pair below for a mismatch once operator new is inlined into a caller.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<size_t> gAllocated{0};
}  // namespace
void* operator new(size_t n) {
    gAllocated.fetch_add(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

class SpawnProbe : public engine::Component {
public:
    int health = 100;
    float speed = 2.5f;
    std::string label = "enemy";
    engine::Vector3 offset{0, 1, 0};
};

}  // namespace

HALLPASS_COMPONENT(SpawnProbe, "SpawnProbe") {
    type.Field("health", &SpawnProbe::health)
        .Field("speed", &SpawnProbe::speed)
        .Field("label", &SpawnProbe::label)
        .Field("offset", &SpawnProbe::offset);
}

namespace {

constexpr const char* kScene = R"({"name": "spawn", "objects": [], "templates": [
    {"name": "Enemy", "components": [{"type": "SpawnProbe", "fields": {"health": 40}},
                                     {"type": "SpawnProbe", "fields": {"label": "second"}}],
     "children": [{"name": "Body", "components": [{"type": "SpawnProbe"}]}]}]})";

constexpr int kBatch = 100;

void BM_InstantiateDestroyVsByHand(benchmark::State& state) {
    engine::World world;
    if (auto err = engine::SceneManager::LoadSceneFromText(kScene, "spawn.json")) {
        state.SkipWithError(err->c_str());
        return;
    }
    const engine::GameObject& prefab = *world.activeScene().templates.at(0);
    using Clock = std::chrono::steady_clock;
    Clock::duration copyTime{}, handTime{};
    std::vector<engine::GameObject*> made;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) made.push_back(world.Instantiate(prefab));
        for (auto* o : made) world.Destroy(o);
        made.clear();
        world.Frame(1e-6f);
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Enemy");
            o->AddComponent<SpawnProbe>()->health = 40;
            o->AddComponent<SpawnProbe>()->label = "second";
            engine::GameObject* body = engine::GameObject::Create("Body");
            body->transform().SetParent(&o->transform());
            body->AddComponent<SpawnProbe>();
            made.push_back(o);
        }
        for (auto* o : made) world.Destroy(o);
        made.clear();
        world.Frame(1e-6f);
        const auto t2 = Clock::now();
        copyTime += t1 - t0;
        handTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["instantiate_destroy_ns"] = std::chrono::duration<double, std::nano>(copyTime).count() / n;
    state.counters["by_hand_ns"] = std::chrono::duration<double, std::nano>(handTime).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(copyTime).count() / std::chrono::duration<double>(handTime).count();
}
BENCHMARK(BM_InstantiateDestroyVsByHand);

// Heap bytes per live object, measured over 10,000 objects (the world's own growth included).
void BM_HeapBytesPerObject(benchmark::State& state) {
    constexpr int kObjects = 10'000;
    const int kind = static_cast<int>(state.range(0));
    double bytes = 0;
    for (auto _ : state) {
        engine::World world;
        world.Frame(1e-6f);
        const size_t before = gAllocated.load();
        for (int i = 0; i < kObjects; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Object");
            if (kind >= 1) o->AddComponent<SpawnProbe>();
            if (kind >= 2) o->AddComponent<engine::BoxCollider>();
        }
        world.Frame(1e-6f);
        bytes = static_cast<double>(gAllocated.load() - before) / kObjects;
    }
    state.counters["heap_bytes_allocated_per_object"] = bytes;
}
BENCHMARK(BM_HeapBytesPerObject)->ArgName("empty0_component1_collider2")->Arg(0)->Arg(1)->Arg(2)->Iterations(3);

}  // namespace
