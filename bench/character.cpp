// One step of the third-person controller against the raw Bullet sweeps it issues. The town is a
// floor and 64 static boxes (houses, crates); the character walks a circle among them, so now and
// then it slides along a box. The baseline is a raw Bullet collision world holding the same boxes
// and a capsule for the character, sweeping the same capsule the same number of times per step
// (sweeps_per_step, counted from the controller) from the places the controller stood, over the
// same distances, with Bullet's plain
// closest-hit callback that leaves out only its own capsule: no filtering by layer or trigger, no
// placement, no animator.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "packages/character/ThirdPersonController.h"

namespace {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

Vector3 BoxAt(int i) { return {float(i % 8) * 6.0f - 21.0f, 1.0f, float(i / 8) * 6.0f - 21.0f}; }
Vector3 CircleDirection(int step) {
    const float a = float(step) * 0.01f;
    return {std::cos(a), 0, std::sin(a)};
}

struct Town {
    World world;
    character::ThirdPersonController* motor = nullptr;
    Town() {
        GameObject* floor = world.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
        for (int i = 0; i < 64; ++i) {
            GameObject* b = world.CreateObject("Box");
            b->transform().SetPosition(BoxAt(i));
            b->AddComponent<BoxCollider>()->size = {2, 2, 2};
        }
        GameObject* p = world.CreateObject("Player");
        p->transform().SetPosition({0.5f, 0, 0.5f});
        auto* rb = p->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        auto* cap = p->AddComponent<CapsuleCollider>();
        cap->radius = 0.4f;
        cap->height = 1.8f;
        cap->center = {0, 0.9f, 0};
        motor = p->AddComponent<character::ThirdPersonController>();
        world.Frame(kDt);  // colliders into the physics world
        Physics::SyncTransforms();
    }
};

void BM_ControllerStep(benchmark::State& state) {
    Town town;
    int step = 0;
    long sweeps = 0;
    for (auto _ : state) {
        town.motor->SetMoveInput(CircleDirection(step++));
        town.motor->Step(kDt);
        sweeps += town.motor->sweepsLastStep();
    }
    state.counters["sweeps_per_step"] = double(sweeps) / double(state.iterations());
}

struct RawTown {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btBoxShape floorShape{btVector3(100, 0.5f, 100)};
    btBoxShape boxShape{btVector3(1, 1, 1)};
    btCapsuleShape capsule{0.4f, 1.0f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCollisionObject self;
    RawTown() {
        Add(&floorShape, {0, -0.5f, 0});
        for (int i = 0; i < 64; ++i) Add(&boxShape, BoxAt(i));
        self.setCollisionShape(&capsule);
        btTransform x;
        x.setIdentity();
        x.setOrigin({0.5f, 0.9f, 0.5f});
        self.setWorldTransform(x);
        world.addCollisionObject(&self);
        world.updateAabbs();
    }
    void Add(btCollisionShape* shape, Vector3 at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        btTransform x;
        x.setIdentity();
        x.setOrigin({at.x, at.y, at.z});
        o->setWorldTransform(x);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    bool Sweep(const btVector3& from, const btVector3& dir, float distance) {
        btTransform a, b;
        a.setIdentity();
        a.setOrigin(from);
        b.setIdentity();
        b.setOrigin(from + dir * distance);
        // The one filter a character's sweep cannot do without: not its own capsule.
        struct Callback final : btCollisionWorld::ClosestConvexResultCallback {
            using ClosestConvexResultCallback::ClosestConvexResultCallback;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != self && ClosestConvexResultCallback::needsCollision(proxy);
            }
            const btCollisionObject* self = nullptr;
        } cb(a.getOrigin(), b.getOrigin());
        cb.self = &self;
        world.convexSweepTest(&capsule, a, b, cb);
        return cb.hasHit();
    }
};

void BM_RawSweeps(benchmark::State& state) {
    // The controller's own walk, recorded first: where it stood and how many sweeps each step took,
    // so the baseline sweeps from the same places the same number of times.
    struct Step {
        Vector3 at, dir;
        int sweeps;
    };
    std::vector<Step> walk;
    {
        Town town;
        Transform& t = town.motor->transform();
        for (int i = 0; i < 4000; ++i) {
            const Vector3 d = CircleDirection(i);
            const Vector3 at = t.position();
            town.motor->SetMoveInput(d);
            town.motor->Step(kDt);
            walk.push_back({at, d, town.motor->sweepsLastStep()});
        }
    }
    RawTown raw;
    size_t i = 0;
    long sweeps = 0;
    for (auto _ : state) {
        const Step& s = walk[i++ % walk.size()];
        const btVector3 at(s.at.x, s.at.y + 0.9f, s.at.z), dir(s.dir.x, 0, s.dir.z);
        // Across, then down to the ground, as the controller does; any more across again.
        for (int k = 0; k < s.sweeps; ++k)
            benchmark::DoNotOptimize(raw.Sweep(at, k == 1 ? btVector3(0, -1, 0) : dir, k == 1 ? 0.37f : 0.09f));
        sweeps += s.sweeps;
    }
    state.counters["sweeps_per_step"] = double(sweeps) / double(state.iterations());
}

BENCHMARK(BM_ControllerStep);
BENCHMARK(BM_RawSweeps);

}  // namespace
