// 30 AI cars lapping a loop: our layer (CarAIDriver, CarController, the engine's RaycastVehicle on
// the World's physics, a whole engine frame each time) against 30 raw Bullet raycast vehicles in a
// raw dynamics world with the same floor, chassis, wheels and tuning, stepped at the same 0.02 s
// physics step, each driven by the same steer-to-the-next-point and hold-the-speed rule with the
// same sphere swept ahead for what stands in the lane. The two
// are timed in alternation in one loop, one 1/60 s frame each.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "packages/vehicle/CarController.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
constexpr int kCars = 30;
constexpr float kFrame = 1.0f / 60.0f, kStep = 0.02f;
constexpr int kPoints = 24;
constexpr float kRadius = 90;

engine::Vector3 LoopPoint(int i) {
    const float a = float(i) / kPoints * 6.2831853f;
    return {kRadius * std::sin(a), 0, kRadius * std::cos(a)};
}
// The i-th car's start: on the loop, heading along it (anticlockwise seen from above: clockwise yaw).
engine::Vector3 CarStart(int i) { return engine::Vector3{kRadius * std::sin(i * 6.2831853f / kCars), 0.82f, kRadius * std::cos(i * 6.2831853f / kCars)}; }
float CarYaw(int i) { return i * 360.0f / kCars + 90; }

json Scene() {
    json objects = {{{"name", "Floor"},
                     {"position", {0, -0.5, 0}},
                     {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {400, 1, 400}}}}}}}}};
    json points = json::array(), refs = json::array();
    for (int i = 0; i < kPoints; ++i) {
        const engine::Vector3 p = LoopPoint(i);
        points.push_back({{"name", "P" + std::to_string(i)}, {"position", {p.x, 0, p.z}}});
        refs.push_back("Loop/P" + std::to_string(i));
    }
    objects.push_back({{"name", "Loop"}, {"children", points}});
    for (int i = 0; i < kCars; ++i) {
        const std::string n = "Car" + std::to_string(i);
        const engine::Vector3 s = CarStart(i);
        auto wheel = [](const std::string& w, float x, float z) { return json{{"name", w}, {"position", {x, -0.55, z}}}; };
        objects.push_back(
            {{"name", n},
             {"layer", 9},
             {"position", {s.x, s.y, s.z}},
             {"rotation", {0, CarYaw(i), 0}},
             {"components",
              {{{"type", "BoxCollider"}, {"fields", {{"size", {1.8, 0.9, 4.2}}}}},
               {{"type", "Rigidbody"}, {"fields", {{"mass", 1200}, {"angularDrag", 0.1}}}},
               {{"type", "CarController"},
                {"fields", {{"frontLeftWheel", n + "/FL"}, {"frontRightWheel", n + "/FR"}, {"rearLeftWheel", n + "/RL"}, {"rearRightWheel", n + "/RR"}}}},
               {{"type", "CarAIDriver"}, {"fields", {{"waypoints", refs}, {"targetSpeed", 40}, {"obstacleLayers", 1 << 9}}}}}},
             {"children", {wheel("FL", -0.8f, 1.35f), wheel("FR", 0.8f, 1.35f), wheel("RL", -0.8f, -1.35f), wheel("RR", 0.8f, -1.35f)}}});
    }
    return {{"name", "bench-vehicle"}, {"objects", objects}};
}

// The same cars straight on Bullet.
class RawCars {
public:
    RawCars() {
        world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
        world_->setGravity({0, -9.81f, 0});
        btTransform t;
        t.setIdentity();
        t.setOrigin({0, -0.5f, 0});
        floor_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape_));
        floor_->setWorldTransform(t);
        world_->addRigidBody(floor_.get());
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(world_.get());
        for (int i = 0; i < kCars; ++i) {
            btVector3 inertia;
            chassisShape_.calculateLocalInertia(1200, inertia);
            btTransform c;
            c.setIdentity();
            const engine::Vector3 s = CarStart(i);
            c.setOrigin({s.x, s.y, s.z});
            c.setRotation(btQuaternion(btVector3(0, 1, 0), CarYaw(i) * 0.0174533f));
            btRigidBody::btRigidBodyConstructionInfo info(1200, nullptr, &chassisShape_, inertia);
            info.m_angularDamping = 0.1f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(c);
            body->setActivationState(DISABLE_DEACTIVATION);
            world_->addRigidBody(body.get());
            auto v = std::make_unique<btRaycastVehicle>(tuning_, body.get(), raycaster_.get());
            v->setCoordinateSystem(0, 1, 2);
            const float xs[] = {-0.8f, 0.8f, -0.8f, 0.8f}, zs[] = {1.35f, 1.35f, -1.35f, -1.35f};
            for (int w = 0; w < 4; ++w) {
                btWheelInfo& wi = v->addWheel({xs[w], -0.3f, zs[w]}, {0, -1, 0}, {-1, 0, 0}, 0.25f, 0.34f, tuning_, w < 2);
                wi.m_suspensionStiffness = 35;
                wi.m_wheelsDampingCompression = 4.5f;
                wi.m_wheelsDampingRelaxation = 5.6f;
                wi.m_frictionSlip = 2.2f;
                wi.m_rollInfluence = 0.1f;
                wi.m_maxSuspensionForce = 48000;
                wi.m_maxSuspensionTravelCm = 25;
            }
            world_->addAction(v.get());
            next_.push_back(i * kPoints / kCars + 1);
            bodies_.push_back(std::move(body));
            cars_.push_back(std::move(v));
        }
    }
    ~RawCars() {
        for (auto& v : cars_) world_->removeAction(v.get());
        for (auto& b : bodies_) world_->removeRigidBody(b.get());
        world_->removeRigidBody(floor_.get());
    }
    void Frame() {
        accumulator_ += kFrame;
        while (accumulator_ >= kStep) {
            accumulator_ -= kStep;
            for (int i = 0; i < kCars; ++i) Drive(i);
            world_->stepSimulation(kStep, 0, kStep);
        }
    }
    float MeanSpeed() const {
        float s = 0;
        for (const auto& v : cars_) s += float(v->getCurrentSpeedKmHour());
        return s / kCars;
    }

private:
    void Drive(int i) {
        btRaycastVehicle& v = *cars_[i];
        const btTransform& t = bodies_[i]->getWorldTransform();
        const engine::Vector3 target = LoopPoint(next_[i] % kPoints);
        btVector3 local = t.invXform({target.x, 0, target.z});
        if (std::sqrt(local.x() * local.x() + local.z() * local.z()) < 4) next_[i] = (next_[i] + 1) % kPoints;
        const float kmh = float(v.getCurrentSpeedKmHour());
        // The look ahead for what stands in the lane, as the AI driver sweeps it.
        struct Ahead final : btCollisionWorld::ClosestConvexResultCallback {
            Ahead(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != self && ClosestConvexResultCallback::needsCollision(proxy);
            }
            const void* self = nullptr;
        };
        const float ms = kmh / 3.6f, need = ms * ms / 10 + 3 + 2 + 0.5f;
        btVector3 forward = t.getBasis().getColumn(2);
        forward.setY(0);
        forward.normalize();
        const btVector3 from = t.getOrigin() + forward * 1.6f + btVector3(0, 0.2f, 0), to = from + forward * need;
        Ahead ahead(from, to);
        ahead.self = bodies_[i].get();
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(from);
        b.setOrigin(to);
        world_->convexSweepTest(&probe_, a, b, ahead);
        const float angle = std::atan2(float(local.x()), float(local.z()));
        const float steer = std::clamp(angle, -0.6f, 0.6f);
        const float force = std::clamp((40 - kmh) / 10, 0.0f, 1.0f) * 3000;
        for (int w = 0; w < 4; ++w) {
            if (w < 2) v.setSteeringValue(steer, w);
            v.applyEngineForce(w >= 2 ? force : 0, w);
            v.setBrake(kmh > 42 ? 80 * kStep : 0, w);
        }
    }
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btBoxShape floorShape_{{200, 0.5f, 200}};
    btBoxShape chassisShape_{{0.9f, 0.45f, 2.1f}};
    btSphereShape probe_{0.5f};
    std::unique_ptr<btRigidBody> floor_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btRaycastVehicle>> cars_;
    std::vector<int> next_;
    float accumulator_ = 0;
};

void BM_ThirtyAICars(benchmark::State& state) {
    engine::World world;
    if (auto err = engine::SceneManager::LoadSceneFromText(Scene().dump(), "bench-vehicle.json")) {
        state.SkipWithError(err->c_str());
        return;
    }
    RawCars raw;
    // Up to speed first, both of them.
    for (int i = 0; i < 240; ++i) {
        world.Frame(kFrame);
        raw.Frame();
    }
    double rawSeconds = 0, layerSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        raw.Frame();
        const auto t1 = Clock::now();
        world.Frame(kFrame);
        const auto t2 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        layerSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    float layerSpeed = 0;
    for (int i = 0; i < kCars; ++i)
        if (auto* o = engine::World::Current().ObjectAtPath("Car" + std::to_string(i)))
            layerSpeed += o->GetComponent<vehicle::CarController>()->speed() / kCars;
    const double n = double(state.iterations());
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["layer_us"] = layerSeconds / n * 1e6;
    state.counters["ratio"] = layerSeconds / rawSeconds;
    state.counters["layer_kmh"] = layerSpeed;
    state.counters["raw_kmh"] = raw.MeanSpeed();
}
BENCHMARK(BM_ThirtyAICars)->UseManualTime()->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
