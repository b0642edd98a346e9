// The wave arena's game logic, one frame at a time, and its projectile pooling.
//
// BM_ArenaFrame/enemies:E/guns:G: E enemies (kinematic bodies with EnemyAI, EnemyHealth and the
// round marker) walking at the defended object and G machine guns firing pooled projectiles at
// them, one World::Frame with no renderer. 1,000 and 100 is the arena's frame; without the guns it
// is what the enemies themselves cost; without the enemies, what the idle guns cost.
// BM_ArenaRawPerEnemy/bodies:B/sensors:S is the baseline of an enemy: B raw Box2D kinematic bodies
// moved by SetTransform and one round event raised to one listener per body, each frame, with S
// static sensors in the same world and Box2D stepped on the World's fixed step. Each case reports
// its time per enemy; the ratios are read across the cases of one run.
//
// BM_ArenaVsRawInAlternation/enemies:E/guns:G times the arena's frame and the baseline's in turn in
// one loop, the ratio of their sums the figure: the whole frame against the raw bodies with the
// guns' sensors, the enemies alone against the raw bodies alone.
//
// BM_ProjectileShots/pooled vs unpooled: one shot per iteration, each projectile flying until it
// ends; allocs_per_shot counts every operator new while the shots are measured (after a warm-up
// that lets the pool grow to what sustained fire needs).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/alternation.h"
#include "engine/core/layers.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/ai/EnemyAI.h"
#include "game/rounds/Events/RoundEvents.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/MachineGun.h"
#include "game/rounds/RoundEventRegistration.h"

// Every allocation is counted. (GCC takes the malloc/free pair below for a mismatch once operator
// new is inlined into a caller.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<size_t> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using nlohmann::json;

json Enemy(float x, float y) {
    return {{"name", "Grunt"}, {"tag", "Enemy"}, {"layer", "Enemy"}, {"position", {x, y, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
              {{"type", "CircleCollider2D"}, {"fields", {{"radius", 0.3}}}},
              {{"type", "RoundEnemy"}},
              {{"type", "EnemyHealth"}, {"fields", {{"MaxHealth", 1000000000}}}},
              {{"type", "EnemyAI"}, {"fields", {{"MoveSpeed", 0.02}, {"AttackDistance", 0.5}}}}}}};
}

const json kGunAnimator = {
    {"parameters", {{{"name", "firing"}, {"type", "bool"}}}},
    {"states", {{{"name", "Idle"}, {"loop", true}}, {{"name", "Firing"}, {"length", 0.2}, {"loop", true}, {"events", {{{"time", 1.0}, {"op", "Fire"}}}}}}},
    {"transitions", {{{"from", "Idle"}, {"to", "Firing"}, {"conditions", {{{"parameter", "firing"}, {"mode", "if"}}}}},
                     {{"from", "Firing"}, {"to", "Idle"}, {"conditions", {{{"parameter", "firing"}, {"mode", "ifNot"}}}}}}}};

json Gun(float x, float y, bool pool = true) {
    return {{"name", "Gun"}, {"position", {x, y, 0}},
            {"components",
             {{{"type", "CircleCollider2D"}, {"fields", {{"isTrigger", true}}}},
              {{"type", "Animator"}, {"fields", {{"controller", kGunAnimator}}}},
              {{"type", "MachineGun"}, {"fields", {{"SightRadius", 5}, {"TurnSpeed", 20}, {"ProjectileLauchSpeed", 600},
                                                   {"BulletPrefab", "@Bullet"}, {"PoolProjectiles", pool}}}}}},
            {"children", {{{"name", "Muzzle"}, {"position", {0.5, 0, 0}}}}}};
}

const json kBullet = {{"name", "Bullet"},
                      {"components",
                       {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
                        {{"type", "CircleCollider2D"}, {"fields", {{"isTrigger", true}, {"radius", 0.1}}}},
                        {{"type", "StandardGunProjectile"}, {"fields", {{"MaxTimeAlive", 0.5}}}}}}};

// Enemies spread over a 100 x 100 field, guns on a 10 x 10 grid in it, the base in the middle.
json ArenaScene(int enemies, int guns) {
    json objects = json::array({{{"name", "Base"}, {"tag", "Turret"}}});
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0f; };
    for (int i = 0; i < enemies; ++i) objects.push_back(Enemy(next() * 100 - 50, next() * 100 - 50));
    for (int i = 0; i < guns; ++i) objects.push_back(Gun(float(i % 10) * 10 - 45, float(i / 10) * 10 - 45));
    return {{"name", "bench"}, {"objects", objects}, {"templates", json::array({kBullet})}};
}

// Time per enemy, for the cases that have them.
void PerEnemy(benchmark::State& state, int64_t enemies) {
    if (enemies <= 0) return;
    state.counters["per_enemy_ns"] = benchmark::Counter(double(state.iterations()) * double(enemies),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Load(const json& scene) {
    engine::LayerMask::SetName(10, "Enemy");
    if (auto error = engine::SceneManager::LoadSceneFromText(scene.dump(), "bench.json")) std::abort();
}

void BM_ArenaFrame(benchmark::State& state) {
    engine::World world;
    Load(ArenaScene(int(state.range(0)), int(state.range(1))));
    world.ForEachObject([](engine::GameObject& o) {
        if (auto* ai = o.GetComponent<DeriveriDid::EnemyAI>()) ai->SpawnComplete();
    });
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);  // targets found, guns turned, pools in use
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    PerEnemy(state, state.range(0));
}
BENCHMARK(BM_ArenaFrame)
    ->Args({1000, 100})
    ->Args({1000, 0})
    ->Args({0, 100})
    ->ArgNames({"enemies", "guns"})
    ->Unit(benchmark::kMicrosecond);

struct OneListener {
    int heard = 0;
    void OnRoundStart(const RoundManager::Events::RoundStartEvent&) { ++heard; }
};

// The baseline's world: `count` raw kinematic bodies moved by SetTransform and one round event
// raised per body each frame, with `sensors` static sight circles, stepped on the World's fixed step.
class RawArena {
public:
    RawArena(int count, int sensors) {
        uint32_t seed = 12345;
        auto next = [&] { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0f; };
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        for (int i = 0; i < count; ++i) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = {next() * 100 - 50, next() * 100 - 50};
            b2Body* body = raw_.CreateBody(&def);
            body->CreateFixture(&circle, 1);
            bodies_.push_back(body);
        }
        b2CircleShape sight;
        sight.m_radius = 5;
        for (int i = 0; i < sensors; ++i) {
            b2BodyDef def;
            def.position = {float(i % 10) * 10 - 45, float(i / 10) * 10 - 45};
            b2FixtureDef fixture;
            fixture.shape = &sight;
            fixture.isSensor = true;
            raw_.CreateBody(&def)->CreateFixture(&fixture);
        }
        bus_.AddListener(RoundManager::Events::MakeListener<&OneListener::OnRoundStart>(listener_));
    }
    // Frames of 1/60 s; Box2D steps 0.02 s when a step is due, as the World's fixed step does.
    void Frame() {
        for (b2Body* body : bodies_) {
            const b2Vec2 p = body->GetPosition();
            const float length = std::max(p.Length(), 1e-3f);
            body->SetTransform(p - (0.02f * kFrame / length) * p, body->GetAngle());
            bus_.Raise(RoundManager::Events::RoundStartEvent(&round_));
        }
        for (due_ += kFrame; due_ >= kStep - 1e-7f; due_ -= kStep) raw_.Step(kStep, 8, 3);
        benchmark::DoNotOptimize(listener_.heard);
    }

private:
    static constexpr float kFrame = 1.0f / 60.0f, kStep = 0.02f;
    b2World raw_{{0, 0}};
    std::vector<b2Body*> bodies_;
    RoundManager::Events::RoundEvents bus_;
    OneListener listener_;
    RoundManager::Round round_;
    float due_ = 0;
};

void BM_ArenaRawPerEnemy(benchmark::State& state) {
    RawArena raw(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) raw.Frame();
    PerEnemy(state, state.range(0));
}
BENCHMARK(BM_ArenaRawPerEnemy)
    ->Args({1000, 100})
    ->Args({1000, 0})
    ->ArgNames({"bodies", "sensors"})
    ->Unit(benchmark::kMicrosecond);

// The arena's frame and its baseline timed in alternation, frame by frame, so a change of the
// machine's speed lands on both sides: 1,000 enemies with the 100 guns against the raw bodies with
// the 100 sensors, and the enemies alone against the raw bodies alone.
void BM_ArenaVsRawInAlternation(benchmark::State& state) {
    const int enemies = int(state.range(0)), guns = int(state.range(1));
    engine::World world;
    Load(ArenaScene(enemies, guns));
    world.ForEachObject([](engine::GameObject& o) {
        if (auto* ai = o.GetComponent<DeriveriDid::EnemyAI>()) ai->SpawnComplete();
    });
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);
    RawArena raw(enemies, guns);
    bench::Alternation timed;
    for (auto _ : state) {
        timed.Case([&] { world.Frame(1.0f / 60.0f); });
        timed.Baseline([&] { raw.Frame(); });
    }
    const double n = double(state.iterations());
    state.counters["frame_us"] = timed.CaseSeconds() * 1e6 / n;
    state.counters["raw_ns_per_body"] = timed.BaselineSeconds() * 1e9 / n / enemies;
    state.counters["per_enemy_ratio"] = timed.CaseSeconds() / timed.BaselineSeconds();
}
BENCHMARK(BM_ArenaVsRawInAlternation)
    ->Args({1000, 100})
    ->Args({1000, 0})
    ->ArgNames({"enemies", "guns"})
    ->Unit(benchmark::kMicrosecond);

// One gun with a wall of enemies 3 units in front; each iteration fires one shot and runs a frame.
void BM_ProjectileShots(benchmark::State& state) {
    const bool pool = state.range(0) != 0;
    engine::World world;
    json objects = json::array({Gun(0, 0, pool)});
    objects[0]["components"].erase(1);  // no animator: only the benchmark fires
    for (int i = 0; i < 5; ++i) objects.push_back(Enemy(3, float(i) * 0.6f - 1.2f));
    Load({{"name", "shots"}, {"objects", objects}, {"templates", json::array({kBullet})}});
    auto* gun = engine::GameObject::Find("Gun")->GetComponent<RoundManager::MachineGun>();
    // A shot a frame: about 15 in flight at once, each ending on a hit or after its lifetime.
    auto shoot = [&] {
        gun->Fire();
        world.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 200; ++i) shoot();  // the pool and every buffer at their working size
    const size_t before = allocations.load();
    for (auto _ : state) shoot();
    state.counters["allocs_per_shot"] = double(allocations.load() - before) / double(state.iterations());
    state.counters["pooled"] = double(gun->PooledCount());
}
BENCHMARK(BM_ProjectileShots)->Arg(1)->Arg(0)->ArgName("pooled")->Unit(benchmark::kMicrosecond);

}  // namespace
