// One fixed step of the 3D world with N static trigger volumes and one moving player body, for
// N = 1k, 10k, 100k: our own cost should follow the triggers the player touches, not N. Baseline
// in the same loop: a raw Bullet dynamics world holding the same objects (static triggers, one
// kinematic sphere), set up as ours is (bounds refreshed only for moving bodies, no tree
// re-optimising), moving the same sphere and stepping (no transform sync, no contact bookkeeping).
// own_us is the difference: what the layer adds on top of Bullet. synced_avg: colliders the step
// compared (those under the objects that moved); sync_us: a second, idle SyncAll right after the
// step (nothing moved: what a step pays for a still world), untimed.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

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

// Bullet's dynamics world set up as the layer's is: bounds refreshed for moving bodies only, and
// no island pass (bodies never sleep): one solver batch of every contact that needs a response.
class RawWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
    }

protected:
    // Bullet's own visits every object for the few kinematic bodies among them.
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(timeStep);
        }
    }
    void calculateSimulationIslands() override {}
    void solveConstraints(btContactSolverInfo& info) override {
        bodies_.clear();
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) bodies_.push_back(m_nonStaticRigidBodies[i]);
        manifolds_.clear();
        btDispatcher* dispatcher = getDispatcher();
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getNumContacts() > 0 && dispatcher->needsResponse(m->getBody0(), m->getBody1())) manifolds_.push_back(m);
        }
        m_constraintSolver->prepareSolve(int(bodies_.size()), int(manifolds_.size()));
        if (!bodies_.empty())
            m_constraintSolver->solveGroup(bodies_.data(), int(bodies_.size()), manifolds_.data(), int(manifolds_.size()),
                                           nullptr, 0, info, m_debugDrawer, dispatcher);
        m_constraintSolver->allSolved(info, m_debugDrawer);
    }

private:
    std::vector<btCollisionObject*> bodies_;
    std::vector<btPersistentManifold*> manifolds_;
};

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
    btSequentialImpulseConstraintSolver solver;
    RawWorld raw(&dispatcher, &broadphase, &solver, &config);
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
    btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &sphere));
    ball.setCollisionFlags((ball.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    ball.forceActivationState(DISABLE_DEACTIVATION);
    raw.addRigidBody(&ball);

    // Let both broadphases settle the static trees first.
    broadphase.m_fupdates = 0;  // as the layer does
    for (int i = 0; i < 20; ++i) {
        layer->Simulate(0.02f);
        layer->DeliverContacts();
        raw.stepSimulation(0.02f, 0, 0.02f);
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
        raw.stepSimulation(0.02f, 0, 0.02f);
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
    state.counters["own_us"] = (layerSeconds - rawSeconds) / n * 1e6;
    state.counters["sync_us"] = syncSeconds / n * 1e6;
    state.counters["touching_avg"] = double(touched) / n;
    state.counters["synced_avg"] = double(synced) / n;
    for (auto& o : objects) raw.removeCollisionObject(o.get());
    raw.removeRigidBody(&ball);
}
BENCHMARK(BM_TriggerStep3D)->UseManualTime()->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(2000)
    ->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One fixed step with 100 dynamic spheres bouncing in a pen among N static boxes (a town's worth
// of walls and props, far from the pen): the layer hands Bullet the bodies' settings, writes them
// back to their objects and reports their contacts. Baseline in the same loop: a raw Bullet
// dynamics world with the same bodies and boxes, stepped alone.
void BM_DynamicStep3D(benchmark::State& state) {
    const int count = int(state.range(0));
    const int side = int(std::ceil(std::sqrt(double(count))));
    constexpr int kBalls = 100;
    World world;
    auto* layer = world.GetSubsystem<PhysicsWorld3D>();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    broadphase.m_fupdates = 0;
    btSequentialImpulseConstraintSolver solver;
    RawWorld raw(&dispatcher, &broadphase, &solver, &config);
    raw.setForceUpdateAllAabbs(false);
    raw.setGravity({0, -9.81f, 0});
    btBoxShape prop(btVector3(1, 1, 1)), floor(btVector3(10, 0.5f, 10)), wall(btVector3(10, 5, 0.5f));
    btSphereShape sphere(0.5f);
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    auto addStatic = [&](btCollisionShape* shape, Vector3 at, Vector3 size, const char* name) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        auto s = std::make_unique<btCollisionObject>();
        s->setCollisionShape(shape);
        btTransform x;
        x.setIdentity();
        x.setOrigin({at.x, at.y, at.z});
        s->setWorldTransform(x);
        s->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        raw.addCollisionObject(s.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(s));
    };
    // The pen: a floor and four walls at the origin; the props start 50 units away.
    addStatic(&floor, {0, -0.5f, 0}, {20, 1, 20}, "Floor");
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * 1.5707963f;
        GameObject* o = world.CreateObject("Wall");
        o->transform().SetPosition({10 * std::sin(a), 5, 10 * std::cos(a)});
        o->transform().SetRotation(AngleAxis(glm::degrees(a), {0, 1, 0}));
        o->AddComponent<BoxCollider>()->size = {20, 10, 1};
        auto s = std::make_unique<btCollisionObject>();
        s->setCollisionShape(&wall);
        btTransform x;
        x.setIdentity();
        x.setOrigin({10 * std::sin(a), 5, 10 * std::cos(a)});
        x.setRotation(btQuaternion(btVector3(0, 1, 0), a));
        s->setWorldTransform(x);
        s->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        raw.addCollisionObject(s.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(s));
    }
    for (int i = 0; i < count; ++i) addStatic(&prop, GridPoint(i, side) + Vector3{50, 1, 50}, {2, 2, 2}, "Prop");
    std::vector<std::unique_ptr<btRigidBody>> balls;
    btVector3 inertia;
    sphere.calculateLocalInertia(1, inertia);
    for (int i = 0; i < kBalls; ++i) {
        const Vector3 at{float(i % 10) * 1.6f - 7, 1 + float(i / 10) * 1.2f, float(i % 7) * 1.1f - 3};
        GameObject* o = world.CreateObject("Ball");
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody>()->angularDrag = 0;
        o->AddComponent<SphereCollider>()->bounciness = 0.6f;
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &sphere, inertia));
        btTransform x;
        x.setIdentity();
        x.setOrigin({at.x, at.y, at.z});
        b->setWorldTransform(x);
        b->setRestitution(0.6f);
        b->forceActivationState(DISABLE_DEACTIVATION);
        b->setCcdMotionThreshold(0.25f);
        b->setCcdSweptSphereRadius(0.45f);
        raw.addRigidBody(b.get());
        balls.push_back(std::move(b));
    }
    for (int i = 0; i < 20; ++i) {
        layer->Simulate(0.02f);
        layer->DeliverContacts();
        raw.stepSimulation(0.02f, 0, 0.02f);
    }
    double rawSeconds = 0, layerSeconds = 0;
    long touching = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        raw.stepSimulation(0.02f, 0, 0.02f);
        auto t1 = Clock::now();
        layer->Simulate(0.02f);
        layer->DeliverContacts();
        auto t2 = Clock::now();
        touching += long(layer->touchingCount());
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        layerSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(state.iterations());
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["layer_us"] = layerSeconds / n * 1e6;
    state.counters["ratio"] = layerSeconds / rawSeconds;
    state.counters["own_us"] = (layerSeconds - rawSeconds) / n * 1e6;
    state.counters["touching_avg"] = double(touching) / n;
    for (auto& b : balls) raw.removeRigidBody(b.get());
    for (auto& s : statics) raw.removeCollisionObject(s.get());
}
BENCHMARK(BM_DynamicStep3D)->UseManualTime()->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1000)
    ->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Creating N objects with a static BoxCollider each and running the frame that registers them,
// for N = 1k, 10k, 100k, laid out two ways: spread on a grid (a town's props) and all stacked on
// one spot (the worst case for a broadphase: every box overlaps every other). The cost per object
// should not grow with N. Baselines in the same loop: the same N objects with no collider, created
// and framed the same way; and, spread out only, a raw Bullet dynamics world getting the same N
// static boxes and stepping once (stacked, raw Bullet's broadphase is itself quadratic: 10k took
// seconds).
void BM_CreateColliders3D(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool stacked = state.range(1) != 0;
    const int side = int(std::ceil(std::sqrt(double(count))));
    auto at = [&](int i) { return stacked ? Vector3{0, 0, 0} : GridPoint(i, side); };
    double layerSeconds = 0, plainSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        {
            World world;
            world.Frame(1e-6f);
            const auto t0 = Clock::now();
            for (int i = 0; i < count; ++i) world.CreateObject("Prop")->transform().SetPosition(at(i));
            world.Frame(0.02f);
            plainSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        }
        {
            World world;
            world.Frame(1e-6f);
            const auto t0 = Clock::now();
            for (int i = 0; i < count; ++i) {
                GameObject* o = world.CreateObject("Prop");
                o->transform().SetPosition(at(i));
                o->AddComponent<BoxCollider>()->size = {2, 2, 2};
            }
            world.Frame(0.02f);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            layerSeconds += s;
            state.SetIterationTime(s);
        }
        if (!stacked) {
            btDefaultCollisionConfiguration config;
            btCollisionDispatcher dispatcher(&config);
            btDbvtBroadphase broadphase;
            btSequentialImpulseConstraintSolver solver;
            RawWorld raw(&dispatcher, &broadphase, &solver, &config);
            raw.setForceUpdateAllAabbs(false);
            std::vector<std::unique_ptr<btCollisionObject>> objects;
            std::vector<std::unique_ptr<btBoxShape>> shapes;
            objects.reserve(count);
            shapes.reserve(count);
            const auto t0 = Clock::now();
            for (int i = 0; i < count; ++i) {
                shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1)));  // ours: a shape each
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(shapes.back().get());
                const Vector3 p = at(i);
                btTransform x;
                x.setIdentity();
                x.setOrigin({p.x, p.y, p.z});
                o->setWorldTransform(x);
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                raw.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
                objects.push_back(std::move(o));
            }
            raw.stepSimulation(0.02f, 0, 0.02f);
            rawSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
            for (auto& o : objects) raw.removeCollisionObject(o.get());
        }
    }
    const double n = double(state.iterations()) * count;
    state.counters["with_collider_ns"] = layerSeconds / n * 1e9;
    state.counters["plain_objects_ns"] = plainSeconds / n * 1e9;
    state.counters["raw_bullet_ns"] = rawSeconds / n * 1e9;
    state.counters["collider_own_ns"] = (layerSeconds - plainSeconds) / n * 1e9;
    if (!stacked) state.counters["ratio"] = (layerSeconds - plainSeconds) / rawSeconds;
}
BENCHMARK(BM_CreateColliders3D)->ArgNames({"n", "stacked"})->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
