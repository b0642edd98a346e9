// Traffic round a player: 30 AI cars lapping a loop, alone and with 40 pedestrians (navigation
// agents) following the player through the blocks of bench/navigation_town.h. Our layer (CarAIDriver, CarController, the engine's RaycastVehicle on
// the World's physics, a whole engine frame each time) against 30 raw Bullet raycast vehicles in a
// raw dynamics world with the same floor, chassis, wheels and tuning, stepped at the same 0.02 s
// physics step, each driven by the same steer-to-the-next-point and hold-the-speed rule with the
// same sphere swept ahead for what stands in the lane, and the pedestrians as Detour's raw crowd
// on the same tile (bench_town::RawCrowd, as bench/navigation.cpp). The two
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

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "bench/navigation_town.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "packages/vehicle/CarController.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
// Six frames of 1/60 s make 0.1 s, which is five physics steps of 0.02 s, so a frame runs either
// one step or none.
constexpr int kCars = 30;
constexpr float kFrame = 1.0f / 60.0f, kStep = 0.02f;
// 24 points on a circle of radius 90 lie about 23.5 m apart, well over the 4 m at which a raw car
// counts a point as reached.
constexpr int kPoints = 24;
constexpr float kRadius = 90;

// A loop the cars lap, and where each car starts on it (heading along it).
struct Course {
    std::vector<engine::Vector3> points;
    std::vector<engine::Vector3> starts;
    std::vector<float> yaws;
    // The first entry has to be the floor, because Scene takes front() for its Floor object.
    std::vector<std::pair<engine::Vector3, engine::Vector3>> statics;  // centre, size (what the raw world holds)
};

// Angles run from +z towards +x, so car 0 stands at (0, 0.82, 90) with yaw 90, facing +x, which is
// the direction in which the point indices rise. The 30 cars are 12 degrees apart, about 18.8 m.
Course Circle() {
    Course c;
    for (int i = 0; i < kPoints; ++i) {
        const float a = float(i) / kPoints * 6.2831853f;
        c.points.push_back({kRadius * std::sin(a), 0, kRadius * std::cos(a)});
    }
    for (int i = 0; i < kCars; ++i) {
        const float a = i * 6.2831853f / kCars;
        c.starts.push_back({kRadius * std::sin(a), 0.82f, kRadius * std::cos(a)});
        c.yaws.push_back(i * 360.0f / kCars + 90);
    }
    // A slab 1 m thick centred at -0.5, so its top is at y = 0, the height the points are given.
    c.statics.push_back({{0, -0.5f, 0}, {400, 1, 400}});
    return c;
}

// The perimeter street of bench_town's blocks (x and z = +-74), cars spread along it.
Course Perimeter() {
    Course c;
    const float e = 74;
    // The corners are in driving order, and both the points and the cars' headings follow it. Each
    // side gives six points starting at its own corner, so no corner is listed twice.
    const engine::Vector3 corners[] = {{-e, 0, -e}, {e, 0, -e}, {e, 0, e}, {-e, 0, e}};
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 6; ++j) c.points.push_back(glm::mix(corners[k], corners[(k + 1) % 4], j / 6.0f));
    for (int i = 0; i < kCars; ++i) {
        // The loop is 4 x 148 = 592 m, so cars stand about 19.7 m apart. Car 8 is at 157.9 m: side
        // 1, 9.9 m past its corner, f = 0.067. The last car is at 572.3 m, still on side 3, so
        // side never runs past the corners.
        const float along = i * 4 * 2 * e / kCars;  // metres from the first corner
        const int side = int(along / (2 * e));
        const float f = (along - side * 2 * e) / (2 * e);
        engine::Vector3 p = glm::mix(corners[side], corners[(side + 1) % 4], f);
        p.y = 0.82f;
        c.starts.push_back(p);
        const engine::Vector3 d = corners[(side + 1) % 4] - corners[side];
        // Yaw is measured from +z towards +x, hence atan2(x, z): the first side runs along +x and
        // gives 90 degrees, the second along +z and gives 0.
        c.yaws.push_back(std::atan2(d.x, d.z) * 57.29578f);
    }
    c.statics.push_back({{0, -0.5f, 0}, {160, 1, 160}});
    // An 8 by 8 grid of blocks 18 m apart, from -63 to 63, each a building of 4 to 12 m and three
    // smaller boxes. With the floor that is 257 static bodies. Scene never writes the blocks out;
    // they reach only the raw world, while the engine's world gets its town from
    // bench_town::Build, so the two must be kept alike for the timings to compare.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const float x = float(i) * 18 - 63, z = float(j) * 18 - 63;
            const float h = 4 + float((i * 7 + j * 3) % 9);
            c.statics.push_back({{x, h / 2, z}, {10, h, 10}});
            c.statics.push_back({{x + 7, 0.5f, z + 7}, {1, 1, 1}});
            c.statics.push_back({{x - 7, 0.25f, z + 6}, {2, 0.5f, 0.6f}});
            c.statics.push_back({{x, 0.1f, z + 5.6f}, {10, 0.2f, 0.6f}});
        }
    return c;
}

// The cars and their loop (and, with `floor`, the course's floor).
json Scene(const Course& course, bool floor) {
    json objects = json::array();
    if (floor) {
        const auto& [at, size] = course.statics.front();
        objects.push_back({{"name", "Floor"},
                           {"position", {at.x, at.y, at.z}},
                           {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}}}});
    }
    json points = json::array(), refs = json::array();
    for (int i = 0; i < int(course.points.size()); ++i) {
        const engine::Vector3 p = course.points[i];
        points.push_back({{"name", "P" + std::to_string(i)}, {"position", {p.x, 0, p.z}}});
        refs.push_back("Loop/P" + std::to_string(i));
    }
    objects.push_back({{"name", "Loop"}, {"children", points}});
    for (int i = 0; i < kCars; ++i) {
        const std::string n = "Car" + std::to_string(i);
        const engine::Vector3 s = course.starts[i];
        auto wheel = [](const std::string& w, float x, float z) { return json{{"name", w}, {"position", {x, -0.55, z}}}; };
        // The cars are on layer 9 and obstacleLayers is the single bit 1 << 9, so the drivers'
        // look ahead is set to the layer of the cars themselves. The box size, mass and angular
        // damping repeat the values RawCars uses; changing them on one side only would make the
        // comparison unequal.
        objects.push_back(
            {{"name", n},
             {"layer", 9},
             {"position", {s.x, s.y, s.z}},
             {"rotation", {0, course.yaws[i], 0}},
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
    // Builds the statics first, then for each car a chassis, a vehicle with four wheels and its
    // first target point. points_ is a copy, so the course need not outlive the object.
    explicit RawCars(const Course& course) : points_(course.points) {
        world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
        world_->setGravity({0, -9.81f, 0});
        for (const auto& [at, size] : course.statics) {
            btTransform t;
            t.setIdentity();
            t.setOrigin({at.x, at.y, at.z});
            shapes_.push_back(std::make_unique<btBoxShape>(btVector3(size.x / 2, size.y / 2, size.z / 2)));
            // Mass 0 makes a static body. There is no motion state, so the transform is set by
            // hand, and before addRigidBody, which takes the body's bounds for the broadphase from
            // it.
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shapes_.back().get()));
            body->setWorldTransform(t);
            world_->addRigidBody(body.get());
            statics_.push_back(std::move(body));
        }
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(world_.get());
        for (int i = 0; i < kCars; ++i) {
            btVector3 inertia;
            chassisShape_.calculateLocalInertia(1200, inertia);
            btTransform c;
            c.setIdentity();
            const engine::Vector3 s = course.starts[i];
            c.setOrigin({s.x, s.y, s.z});
            c.setRotation(btQuaternion(btVector3(0, 1, 0), course.yaws[i] * 0.0174533f));
            btRigidBody::btRigidBodyConstructionInfo info(1200, nullptr, &chassisShape_, inertia);
            info.m_angularDamping = 0.1f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(c);
            // Keeps Bullet from putting a slow or standing chassis to sleep, after which engine
            // force would no longer move it.
            body->setActivationState(DISABLE_DEACTIVATION);
            world_->addRigidBody(body.get());
            auto v = std::make_unique<btRaycastVehicle>(tuning_, body.get(), raycaster_.get());
            // Right is x, up is y and forward is z; Drive depends on this when it reads local.x as
            // sideways and local.z as ahead.
            v->setCoordinateSystem(0, 1, 2);
            // Wheels 0 and 1 are the front pair, 2 and 3 the rear; Drive steers and powers by
            // these indices.
            const float xs[] = {-0.8f, 0.8f, -0.8f, 0.8f}, zs[] = {1.35f, 1.35f, -1.35f, -1.35f};
            for (int w = 0; w < 4; ++w) {
                // The suspension hangs from y = -0.3 with a rest length of 0.25, which puts the
                // hub at -0.55, the wheel height in Scene. With the 0.34 radius the tyre reaches
                // 0.89 below the centre, so a car starting at 0.82 settles on springs already
                // pressed in by 0.07 m.
                btWheelInfo& wi = v->addWheel({xs[w], -0.3f, zs[w]}, {0, -1, 0}, {-1, 0, 0}, 0.25f, 0.34f, tuning_, w < 2);
                wi.m_suspensionStiffness = 35;
                wi.m_wheelsDampingCompression = 4.5f;
                wi.m_wheelsDampingRelaxation = 5.6f;
                wi.m_frictionSlip = 2.2f;
                wi.m_rollInfluence = 0.1f;
                wi.m_maxSuspensionForce = 48000;
                wi.m_maxSuspensionTravelCm = 25;
            }
            // As an action the vehicle is updated within each stepSimulation: its wheel rays,
            // suspension and tyre forces.
            world_->addAction(v.get());
            // The nearest point ahead, as the AI driver picks it.
            int best = 0;
            float bestCost = 1e30f;
            for (int p = 0; p < int(points_.size()); ++p) {
                // A point behind the car costs 1000 more, so it is taken only when nothing lies
                // ahead. On the circle car 1, at 12 degrees, passes over point 0 behind it and
                // takes point 1 at 15 degrees, 4.7 m off. Car 0 stands on point 0 at cost 0, and
                // its first Drive moves it on to point 1.
                const btVector3 local = c.invXform({points_[p].x, s.y, points_[p].z});
                const float cost = float(std::hypot(local.x(), local.z())) + (local.z() < 0 ? 1000.0f : 0.0f);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = p;
                }
            }
            next_.push_back(best);
            bodies_.push_back(std::move(body));
            cars_.push_back(std::move(v));
        }
    }
    // Vehicles and bodies are taken out while the world still exists. The members declared after
    // world_ are destroyed before it, and its own destructor would otherwise go through bodies
    // already freed.
    ~RawCars() {
        for (auto& v : cars_) world_->removeAction(v.get());
        for (auto& b : bodies_) world_->removeRigidBody(b.get());
        for (auto& b : statics_) world_->removeRigidBody(b.get());
    }
    // Advances one display frame and carries the rest over: the first frame leaves 0.0167 s and
    // makes no step, the second reaches 0.0333 s, makes one and leaves 0.0133 s.
    void Frame() {
        accumulator_ += kFrame;
        while (accumulator_ >= kStep) {
            accumulator_ -= kStep;
            for (int i = 0; i < kCars; ++i) Drive(i);
            // With 0 substeps Bullet makes one step of exactly kStep and keeps no remainder of its
            // own, so the accumulator here alone decides how many steps are made.
            world_->stepSimulation(kStep, 0, kStep);
        }
    }
    // Bullet's speed is signed, so a car rolling backwards lowers the mean.
    float MeanSpeed() const {
        float s = 0;
        for (const auto& v : cars_) s += float(v->getCurrentSpeedKmHour());
        return s / kCars;
    }

private:
    // Runs once per car before every physics step: picks the target point, sweeps the lane ahead,
    // then sets steering, engine force and brake. Throttle and brake depend on the speed alone.
    void Drive(int i) {
        btRaycastVehicle& v = *cars_[i];
        const btTransform& t = bodies_[i]->getWorldTransform();
        const int n = int(points_.size());
        btVector3 local = t.invXform({points_[next_[i]].x, 0, points_[next_[i]].z});
        // Height is left out, since the car's origin rides above the points. A point within 4 m
        // counts as reached and the next one is taken, wrapping from the last to 0, by one point
        // at most per call.
        if (std::sqrt(local.x() * local.x() + local.z() * local.z()) < 4) {
            next_[i] = (next_[i] + 1) % n;
            local = t.invXform({points_[next_[i]].x, 0, points_[next_[i]].z});
        }
        const float kmh = float(v.getCurrentSpeedKmHour());
        // The look ahead for what stands in the lane, as the AI driver sweeps it.
        struct Ahead final : btCollisionWorld::ClosestConvexResultCallback {
            Ahead(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
            // The sweep starts 1.6 m ahead of the centre, inside the car's own chassis of 2.1 m
            // half length, so without this test it would hit that chassis at once.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != self && ClosestConvexResultCallback::needsCollision(proxy);
            }
            const void* self = nullptr;
        };
        // The squared speed over 10 is the distance needed to stop at 5 m/s². At 40 km/h, or 11.1
        // m/s, that is 12.3 m, and with the fixed 5.5 m the sweep is about 17.8 m long; a standing
        // car still looks 5.5 m ahead.
        const float ms = kmh / 3.6f, need = ms * ms / 10 + 3 + 2 + 0.5f;
        btVector3 forward = t.getBasis().getColumn(2);
        // Flattened so that a chassis pitching on its springs doesn't aim the sweep into the
        // ground or the sky. This needs a car that isn't standing on end, where no horizontal part
        // is left to normalize.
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
        // The angle is 0 for a point dead ahead and positive towards +x. The limit of 0.6 rad is
        // about 34 degrees, so a point abreast of the car gives full lock.
        const float steer = std::clamp(angle, -0.6f, 0.6f);
        // Full force up to 30 km/h, fading to nothing at 40: at 35 km/h each rear wheel gets 1500.
        // Braking begins only above 42, so between the two the car coasts instead of switching
        // back and forth.
        const float force = std::clamp((40 - kmh) / 10, 0.0f, 1.0f) * 3000;
        for (int w = 0; w < 4; ++w) {
            if (w < 2) v.setSteeringValue(steer, w);
            v.applyEngineForce(w >= 2 ? force : 0, w);
            // Bullet takes the brake as the largest impulse in one step, not as a force, hence the
            // factor kStep: 80 becomes 1.6 per step.
            v.setBrake(kmh > 42 ? 80 * kStep : 0, w);
        }
    }
    // Declaration order matters from here on: the dispatcher points to config_ and the world to
    // the four members before it, so they must be built earlier and destroyed later than the
    // world.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<engine::Vector3> points_;
    // Bodies keep plain pointers to their shapes, so the shapes are declared before the bodies and
    // outlive them.
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    // Bullet takes half extents; this is the 1.8 x 0.9 x 4.2 box of Scene.
    btBoxShape chassisShape_{{0.9f, 0.45f, 2.1f}};
    btSphereShape probe_{0.5f};
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btRaycastVehicle>> cars_;
    // Index into points_ of each car's target, in the same order as cars_ and bodies_.
    std::vector<int> next_;
    // Simulated seconds not yet stepped, less than kStep once Frame returns.
    float accumulator_ = 0;
};

void BM_ThirtyAICars(benchmark::State& state) {
    engine::World world;
    const Course course = Circle();
    if (auto err = engine::SceneManager::LoadSceneFromText(Scene(course, true).dump(), "bench-vehicle.json")) {
        state.SkipWithError(err->c_str());
        return;
    }
    RawCars raw(course);
    // Up to speed first, both of them.
    for (int i = 0; i < 240; ++i) {
        world.Frame(kFrame);
        raw.Frame();
    }
    double rawSeconds = 0, layerSeconds = 0;
    // Both sides run in every iteration, so a change in the machine's load during the run falls on
    // both. Only the engine's frame is reported as the iteration time; the raw time shows up in
    // the counters.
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
    // The mean speeds are reported as a check that both sides do like work: a low figure on one
    // means its cars were stuck or crashed. A car that isn't found adds 0.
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
// 1200 iterations are 20 simulated seconds. Each repetition calls the function afresh, with new
// worlds and a new warm-up.
BENCHMARK(BM_ThirtyAICars)->UseManualTime()->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The process id keeps two runs at the same time out of each other's folder. The path is worked
// out once, so setting the cache folder and deleting it later use the same one.
std::filesystem::path Folder() {
    static const auto folder = std::filesystem::temp_directory_path() / ("hallpass-bench-vehicle-" + std::to_string(::getpid()));
    return folder;
}

void BM_TrafficAndPedestrians(benchmark::State& state) {
    constexpr int kWalkers = 40;
    constexpr float kWalk = 1.4f;
    // Has to come before the first frame, which builds the mesh and writes the cache file read
    // back below.
    engine::NavMesh::SetCacheFolder(Folder());
    {
        engine::World world;
        const Course course = Perimeter();
        // The scene goes in without a floor, as the town is built into the same world just below.
        if (auto err = engine::SceneManager::LoadSceneFromText(Scene(course, false).dump(), "bench-traffic.json")) {
            state.SkipWithError(err->c_str());
            return;
        }
        bench_town::Build(world);
        std::vector<engine::NavMeshAgent*> walkers;
        for (int i = 0; i < kWalkers; ++i) {
            engine::GameObject* o = world.CreateObject("Walker");
            o->transform().SetPosition(bench_town::Start(i));
            auto* a = o->AddComponent<engine::NavMeshAgent>();
            a->speed = kWalk;
            a->radius = 0.5f;
            walkers.push_back(a);
        }
        world.Frame(kFrame);  // builds the mesh; the agents join the crowd
        std::ifstream in(engine::NavMesh::lastBuild().cacheFile, std::ios::binary);
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The raw crowd gets what follows the first 32 bytes. A file that couldn't be opened reads
        // as empty and is caught here too.
        if (file.size() <= 32) {
            state.SkipWithError("no navigation mesh cache file");
            return;
        }
        bench_town::RawCrowd crowd(std::vector<uint8_t>(file.begin() + 32, file.end()), kWalkers, kWalk, 0.5f);
        RawCars cars(course);
        int frame = 0;
        // Runs one frame of each side with the same player position and returns the engine's
        // seconds. The warm-up passes null to leave the sums alone, but it does move the player
        // on, so timing begins at player frame 240.
        auto both = [&](double* rawSeconds, double* layerSeconds) {
            const engine::Vector3 player = bench_town::Player(frame++);
            const auto t0 = Clock::now();
            cars.Frame();
            crowd.Chase(player, kFrame);
            const auto t1 = Clock::now();
            // Setting the destinations is timed with the engine's frame, since Chase on the raw
            // side is handed the player's position within its time as well.
            for (engine::NavMeshAgent* a : walkers) a->SetDestination(player);
            world.Frame(kFrame);
            const auto t2 = Clock::now();
            if (rawSeconds) *rawSeconds += std::chrono::duration<double>(t1 - t0).count();
            if (layerSeconds) *layerSeconds += std::chrono::duration<double>(t2 - t1).count();
            return std::chrono::duration<double>(t2 - t1).count();
        };
        for (int i = 0; i < 240; ++i) both(nullptr, nullptr);  // up to speed
        double rawSeconds = 0, layerSeconds = 0;
        for (auto _ : state) state.SetIterationTime(both(&rawSeconds, &layerSeconds));
        float layerSpeed = 0;
        for (int i = 0; i < kCars; ++i)
            if (auto* o = engine::World::Current().ObjectAtPath("Car" + std::to_string(i)))
                layerSpeed += o->GetComponent<vehicle::CarController>()->speed() / kCars;
        const double n = double(state.iterations());
        state.counters["raw_us"] = rawSeconds / n * 1e6;
        state.counters["layer_us"] = layerSeconds / n * 1e6;
        state.counters["ratio"] = layerSeconds / rawSeconds;
        state.counters["layer_kmh"] = layerSpeed;
        state.counters["raw_kmh"] = cars.MeanSpeed();
    }
    // The block above has closed, so the world and its agents are gone before the folder is
    // deleted.
    std::filesystem::remove_all(Folder());
    engine::NavMesh::SetCacheFolder({});
}
BENCHMARK(BM_TrafficAndPedestrians)->UseManualTime()->Iterations(1200)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
