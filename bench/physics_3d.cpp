// One fixed step of the 3D world with N static trigger volumes and one moving player body, for
// N = 1k, 10k, 100k: the cost should follow the triggers the player touches, not N. Baseline in
// the same run: a raw Bullet collision world holding the same objects, moving the same sphere
// and running its pair search and narrow phase (no transform sync, no contact bookkeeping).
// synced_avg: colliders the step compared (those under the objects that moved); sync_us: a second,
// idle SyncAll right after the step (nothing moved: what a step pays for a still world), untimed.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world_3d.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

class Counter : public Component {
public:
    int inside = 0;
    void OnTriggerEnter(Collider&) override { ++inside; }
    void OnTriggerExit(Collider&) override { --inside; }
};

// Triggers on a square grid in x-z, 4 units apart; the player walks along the row z = 0 over the
// first 40 units and back, touching a trigger every few steps.
Vector3 GridPoint(int i, int side) { return {float(i % side) * 4.0f, 0, float(i / side) * 4.0f}; }
Vector3 PlayerAt(int step) {
    const float t = float(step % 400) / 400.0f;
    const float x = t < 0.5f ? t * 80.0f : (1 - t) * 80.0f;
    return {x, 0, 0};
}

void BM_TriggerStep3D(benchmark::State& state) {
    const int count = int(state.range(0));
    const int side = int(std::ceil(std::sqrt(double(count))));
    World world;
    auto* layer = world.GetSubsystem<PhysicsWorld3D>();
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.CreateObject("Zone");
        o->transform().SetPosition(GridPoint(i, side));
        auto* c = o->AddComponent<BoxCollider>();
        c->isTrigger = true;
        c->size = {2, 2, 2};
    }
    GameObject* player = world.CreateObject("Player");
    auto* rb = player->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    player->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* counter = player->AddComponent<Counter>();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld raw(&dispatcher, &broadphase, &config);
    raw.setForceUpdateAllAabbs(false);
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape sphere(0.5f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < count; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&box);
        const Vector3 p = GridPoint(i, side);
        btTransform x;
        x.setIdentity();
        x.setOrigin({p.x, p.y, p.z});
        o->setWorldTransform(x);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->setActivationState(ISLAND_SLEEPING);
        raw.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    btCollisionObject ball;
    ball.setCollisionShape(&sphere);
    ball.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    ball.setActivationState(DISABLE_DEACTIVATION);
    raw.addCollisionObject(&ball);

    // Let both broadphases settle the static trees first.
    broadphase.m_fupdates = 0;  // as the layer does
    for (int i = 0; i < 20; ++i) {
        layer->Simulate(0.02f);
        layer->DeliverContacts();
        raw.performDiscreteCollisionDetection();
    }
    double rawSeconds = 0, layerSeconds = 0, syncSeconds = 0;
    int step = 0;
    long touched = 0, synced = 0;
    for (auto _ : state) {
        const Vector3 at = PlayerAt(step++);
        auto t0 = Clock::now();
        btTransform x;
        x.setIdentity();
        x.setOrigin({at.x, at.y, at.z});
        ball.setWorldTransform(x);
        raw.updateSingleAabb(&ball);
        raw.computeOverlappingPairs();
        dispatcher.dispatchAllCollisionPairs(raw.getPairCache(), raw.getDispatchInfo(), &dispatcher);
        auto t1 = Clock::now();
        player->transform().SetPosition(at);
        layer->Simulate(0.02f);
        layer->DeliverContacts();
        auto t2 = Clock::now();
        synced += long(layer->syncedLastPass());
        layer->SyncAll();
        syncSeconds += std::chrono::duration<double>(Clock::now() - t2).count();
        touched += counter->inside;
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        layerSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(state.iterations());
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["layer_us"] = layerSeconds / n * 1e6;
    state.counters["ratio"] = layerSeconds / rawSeconds;
    state.counters["sync_us"] = syncSeconds / n * 1e6;
    state.counters["touching_avg"] = double(touched) / n;
    state.counters["synced_avg"] = double(synced) / n;
    for (auto& o : objects) raw.removeCollisionObject(o.get());
    raw.removeCollisionObject(&ball);
}
BENCHMARK(BM_TriggerStep3D)->UseManualTime()->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
