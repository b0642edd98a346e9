// 50 melee enemies chasing a walking player through the navigation benchmarks' town: per frame
// each enemy's AI and character controller (its capsule swept across and to the ground), then the
// navigation step of their agents (Detour's crowd behind NavMeshAgent). The baseline in the same
// loop: the raw Detour crowd chasing the same player on the same tile, plus one raw Bullet capsule
// sweep per agent (from where the raw crowd put it, along its velocity) in a raw collision world
// holding the same 257 boxes. Interleaved, so both see the same machine load.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

#include "bench/navigation_town.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics.h"
#include "packages/character/HealthController.h"
#include "packages/character/MeleeAI.h"
#include "packages/character/MeleeManager.h"
#include "packages/character/ThirdPersonController.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kEnemies = 50;
constexpr float kDt = 1.0f / 60;

std::filesystem::path Folder() {
    static const auto folder = std::filesystem::temp_directory_path() / ("hallpass-bench-enemies-" + std::to_string(::getpid()));
    return folder;
}

// The same boxes as the engine world's, in a bare Bullet collision world.
struct RawBoxes {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCapsuleShape capsule{0.4f, 1.0f};
    explicit RawBoxes(World& w) {
        w.ForEachObject([&](GameObject& o) {
            auto* b = o.GetComponent<BoxCollider>();
            if (!b) return;
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b->size.x / 2, b->size.y / 2, b->size.z / 2)));
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shapes.back().get());
            btTransform x;
            x.setIdentity();
            const Vector3 p = o.transform().position();
            x.setOrigin({p.x, p.y, p.z});
            obj->setWorldTransform(x);
            world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects.push_back(std::move(obj));
        });
        world.updateAabbs();
    }
    bool Sweep(const float* from, const float* vel, float dt) {
        btVector3 d(vel[0], 0, vel[2]);
        const float len = d.length() * dt;
        if (len < 1e-5f) d = btVector3(0, -1, 0);
        else d /= d.length();
        btTransform a, b;
        a.setIdentity();
        a.setOrigin(btVector3(from[0], from[1] + 0.95f, from[2]));  // the capsule a skin above the mesh
        b.setIdentity();
        b.setOrigin(a.getOrigin() + d * std::max(len, 0.02f));
        btCollisionWorld::ClosestConvexResultCallback cb(a.getOrigin(), b.getOrigin());
        world.convexSweepTest(&capsule, a, b, cb);
        return cb.hasHit();
    }
};

void BM_EnemiesChase50(benchmark::State& state) {
    NavMesh::SetCacheFolder(Folder());
    World world;
    bench_town::Build(world);
    GameObject* player = world.CreateObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition(bench_town::Player(0));
    std::vector<character::MeleeAI*> ais;
    std::vector<character::ThirdPersonController*> motors;
    for (int i = 0; i < kEnemies; ++i) {
        GameObject* o = world.CreateObject("Enemy");
        o->SetTag("Enemy");
        o->transform().SetPosition(bench_town::Start(i));
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        auto* cap = o->AddComponent<CapsuleCollider>();
        cap->radius = 0.4f;
        cap->height = 1.8f;
        cap->center = {0, 0.9f, 0};
        motors.push_back(o->AddComponent<character::ThirdPersonController>());
        o->AddComponent<character::HealthController>();
        o->AddComponent<character::MeleeManager>()->hitTags = {"Player"};
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 3.5f;
        agent->radius = 0.5f;
        auto* ai = o->AddComponent<character::MeleeAI>();
        ai->loseSightRange = 1000;
        ais.push_back(ai);
    }
    world.Frame(kDt);  // the mesh, the crowd, the colliders in the physics world
    for (auto* ai : ais) ai->SetTarget(player);
    auto* nav = world.GetSubsystem<NavigationWorld>();
    std::ifstream in(NavMesh::lastBuild().cacheFile, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bench_town::RawCrowd raw(std::vector<uint8_t>(file.begin() + 32, file.end()), kEnemies, 3.5f, 0.5f);
    RawBoxes boxes(world);
    double rawSeconds = 0, oursSeconds = 0;
    long sweeps = 0;
    int frame = 0;
    for (auto _ : state) {
        const Vector3 p = bench_town::Player(frame++);
        const auto t0 = Clock::now();
        raw.Chase(p, kDt);
        for (int i = 0; i < kEnemies; ++i) {
            const dtCrowdAgent* a = raw.crowd().getAgent(i);
            benchmark::DoNotOptimize(boxes.Sweep(a->npos, a->vel, kDt));
        }
        const auto t1 = Clock::now();
        player->transform().SetPosition(p);
        for (int i = 0; i < kEnemies; ++i) {
            ais[size_t(i)]->Update();
            motors[size_t(i)]->Step(kDt);
            sweeps += motors[size_t(i)]->sweepsLastStep();
        }
        nav->AfterUpdate();
        const auto t2 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        oursSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    const double n = double(state.iterations());
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["enemies_us"] = oursSeconds / n * 1e6;
    state.counters["ratio"] = oursSeconds / rawSeconds;
    state.counters["sweeps_per_enemy"] = double(sweeps) / n / kEnemies;
    std::filesystem::remove_all(Folder());
    NavMesh::SetCacheFolder({});
}
BENCHMARK(BM_EnemiesChase50)->UseManualTime()->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
