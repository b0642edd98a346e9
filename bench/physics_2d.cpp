// One fixed step of the turret arena: 1,000 enemies (dynamic circle bodies walking in) and 100
// turret sight triggers, through the engine's 2D layer against a raw Box2D world holding the same
// bodies, stepped in the same loop. Counters: ratio = layer step / raw step; dispatch_us = the
// contact delivery after the step (to a counting receiver on every turret), timed apart; synced =
// colliders the step compared (Box2D's own moves are not compared again); sync_us = a second SyncAll
// with nothing changed (the poll of body settings and velocities that code may set), untimed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world_2d.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

class Sight : public Component {
public:
    int seen = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++seen; }
    void OnTriggerExit2D(Collider2D&) override { --seen; }
};

struct Placement {
    std::vector<Vector2> enemies, velocities, turrets;
};

Placement Arena(int enemies, int turrets) {
    Placement p;
    for (int i = 0; i < enemies; ++i) {
        const float a = 6.2831853f * float(i) / float(enemies);
        const float r = 60.0f + float(i % 7) * 3.0f;
        p.enemies.push_back({r * std::cos(a), r * std::sin(a)});
        p.velocities.push_back(-p.enemies.back() / r * 2.0f);  // walking to the centre at 2 units/s
    }
    for (int i = 0; i < turrets; ++i) {
        const float a = 6.2831853f * float(i) / float(turrets);
        const float r = 10.0f + float(i % 10) * 4.0f;
        p.turrets.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

void BM_ArenaStep2D(benchmark::State& state) {
    const Placement p = Arena(1000, 100);
    World world;
    auto* layer = world.GetSubsystem<PhysicsWorld2D>();
    layer->SetGravity({0, 0});
    for (const Vector2& t : p.turrets) {
        GameObject* o = world.CreateObject("Turret");
        o->transform().SetPosition({t.x, t.y, 0});
        auto* c = o->AddComponent<CircleCollider2D>();
        c->isTrigger = true;
        c->radius = 5;
        o->AddComponent<Sight>();
    }
    for (size_t i = 0; i < p.enemies.size(); ++i) {
        GameObject* o = world.CreateObject("Enemy");
        o->transform().SetPosition({p.enemies[i].x, p.enemies[i].y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->velocity = p.velocities[i];
        rb->freezeRotation = true;
        o->AddComponent<CircleCollider2D>()->radius = 0.3f;
    }

    b2World raw(b2Vec2(0, 0));
    for (const Vector2& t : p.turrets) {
        b2BodyDef def;
        def.position.Set(t.x, t.y);
        b2CircleShape circle;
        circle.m_radius = 5;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        raw.CreateBody(&def)->CreateFixture(&fd);
    }
    for (size_t i = 0; i < p.enemies.size(); ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.enemies[i].x, p.enemies[i].y);
        def.linearVelocity.Set(p.velocities[i].x, p.velocities[i].y);
        def.fixedRotation = true;
        def.angularDamping = 0.05f;
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1.0f / (b2_pi * 0.09f);
        fd.friction = 0.4f;
        raw.CreateBody(&def)->CreateFixture(&fd);
    }

    double rawSeconds = 0, layerSeconds = 0, dispatchSeconds = 0, syncSeconds = 0, synced = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.Step(0.02f, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
        auto t1 = Clock::now();
        layer->Simulate(0.02f);
        auto t2 = Clock::now();
        layer->DeliverContacts();
        auto t3 = Clock::now();
        synced += double(layer->syncedLastPass());
        layer->SyncAll();
        syncSeconds += std::chrono::duration<double>(Clock::now() - t3).count();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        layerSeconds += std::chrono::duration<double>(t2 - t1).count();
        dispatchSeconds += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(state.iterations());
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["layer_us"] = layerSeconds / n * 1e6;
    state.counters["ratio"] = layerSeconds / rawSeconds;
    state.counters["dispatch_us"] = dispatchSeconds / n * 1e6;
    state.counters["sync_us"] = syncSeconds / n * 1e6;
    state.counters["touching"] = double(layer->touchingCount());
    state.counters["synced"] = synced / n;
}
// 600 steps: twelve seconds of the enemies walking in, from the edge to deep among the turrets.
BENCHMARK(BM_ArenaStep2D)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
