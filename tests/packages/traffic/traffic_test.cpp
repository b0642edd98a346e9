// The traffic system on real Bullet and Detour: the spawner keeps its cars around itself as it
// crosses a row of town blocks, taking them away behind and bringing them back ahead out of
// sight; pedestrians walk the navigation mesh around it, off the lanes and on its level; two cars
// meeting at a crossing both get through; bad routes and templates are reported.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/CarAIDriver.h"
#include "packages/vehicle/CarController.h"

namespace traffic_test {
namespace {

using nlohmann::json;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

json Point(const std::string& name, Vector3 at) { return {{"name", name}, {"position", {at.x, at.y, at.z}}}; }

// An anticlockwise loop round a block of `half` metres either way of `centre`, eight waypoints.
json Loop(const std::string& name, Vector3 c, float half) {
    json points = json::array();
    const float xs[] = {-1, 0, 1, 1, 1, 0, -1, -1}, zs[] = {-1, -1, -1, 0, 1, 1, 1, 0};
    for (int i = 0; i < 8; ++i) points.push_back(Point("W" + std::to_string(i), c + Vector3{xs[i] * half, 0, zs[i] * half}));
    return {{"name", name}, {"children", points}};
}

// A car; `path` is how scene data names it ("@Car" for a template).
json Car(const std::string& name, Vector3 at, float yaw, json extra = json::array(), std::string path = "") {
    if (path.empty()) path = name;
    json components = {
        {{"type", "BoxCollider"}, {"fields", {{"size", {1.8, 0.9, 4.2}}}}},
        {{"type", "Rigidbody"}, {"fields", {{"mass", 1200}, {"angularDrag", 0.1}}}},
        {{"type", "CarController"},
         {"fields", {{"frontLeftWheel", path + "/WheelFL"}, {"frontRightWheel", path + "/WheelFR"},
                     {"rearLeftWheel", path + "/WheelRL"}, {"rearRightWheel", path + "/WheelRR"}}}},
        {{"type", "CarAIDriver"}, {"fields", {{"targetSpeed", 36}, {"obstacleLayers", (1 << 9) | (1 << 13)}}}},
    };
    for (const auto& e : extra) components.push_back(e);
    auto wheel = [](const std::string& n, float x, float z) { return json{{"name", n}, {"position", {x, -0.55, z}}}; };
    return {{"name", name},
            {"layer", 9},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {0, yaw, 0}},
            {"components", components},
            {"children", {wheel("WheelFL", -0.8f, 1.35f), wheel("WheelFR", 0.8f, 1.35f), wheel("WheelRL", -0.8f, -1.35f),
                          wheel("WheelRR", 0.8f, -1.35f)}}};
}

json Pedestrian() {
    return {{"name", "Walker"},
            {"layer", 13},
            {"components",
             {{{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.35}, {"height", 1.8}, {"center", {0, 0.9, 0}}}}},
              {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
              {{"type", "NavMeshAgent"}, {"fields", {{"speed", 1.4}, {"radius", 0.35}}}}}}};
}

json Spawner(json fields, Vector3 at = {0, 0, 0}) {
    json component = {{"type", "TrafficSpawner"}, {"fields", fields}};
    return {{"name", "Spawner"}, {"position", {at.x, at.y, at.z}}, {"components", json::array({component})}};
}

class Traffic : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Input::Reset();
        engine::NavMesh::SetCacheFolder(std::filesystem::path(::testing::TempDir()) / "hallpass-traffic-nav");
    }
    void TearDown() override { engine::NavMesh::SetCacheFolder({}); }
    void Load(json objects, json templates = json::array()) {
        const json doc = {{"name", "traffic-test"}, {"objects", objects}, {"templates", templates}};
        auto err = engine::SceneManager::LoadSceneFromText(doc.dump(), "traffic-test.json");
        ASSERT_EQ(err, std::nullopt) << *err;
    }
    static engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
    engine::World world;
};

json Floor() {
    return {{"name", "Floor"},
            {"position", {300, -0.5, 0}},
            {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1400, 1, 600}}}}}}}};
}

TEST_F(Traffic, KeepsItsCarsAroundTheSpawnerAsItCrossesTown) {
    // Six blocks in a row along x, 150 m apart; the spawner goes down the row at 15 m/s.
    json objects = {Floor()};
    json routes = json::array();
    for (int i = 0; i < 6; ++i) {
        objects.push_back(Loop("Block" + std::to_string(i), {i * 150.0f, 0, 0}, 40));
        routes.push_back("Block" + std::to_string(i));
    }
    objects.push_back(Spawner({{"routes", routes}, {"carTemplates", {"@Car"}}, {"maxCars", 8}, {"spawnRadius", 120},
                               {"despawnRadius", 160}, {"minSpawnDistance", 40}}));
    Load(objects, {Car("Car", {0, 0.82f, 0}, 0, json::array(), "@Car")});
    auto* spawner = At("Spawner")->GetComponent<traffic::TrafficSpawner>();
    // By handle, not by address: a car made where a removed one stood in memory is still new.
    std::set<std::pair<uint32_t, uint32_t>> seen;
    int spawnedAhead = 0, spawnedLater = 0, tooClose = 0, strayed = 0, samples = 0, full = 0;
    for (int frame = 0; frame < 50 * 60; ++frame) {
        const float t = frame * kFrame;
        const float x = std::min(700.0f, std::max(0.0f, (t - 3) * 15));
        At("Spawner")->transform().SetPosition({x, 0, 0});
        world.Frame(kFrame);
        for (const engine::ObjectRef& c : spawner->cars()) {
            const engine::GameObject* o = c.get();
            if (!o) continue;
            const Vector3 d = o->transform().position() - Vector3{x, 0, 0};
            const float planar = std::sqrt(d.x * d.x + d.z * d.z);
            if (seen.insert({o->slot().index, o->slot().generation}).second) {
                tooClose += planar < 40 - 1;
                if (t > 5) {
                    ++spawnedLater;
                    spawnedAhead += d.x > 0;
                }
            }
            strayed += planar > 160 + 20;
        }
        if (frame % 30 == 0 && t > 4) {
            ++samples;
            full += spawner->carCount() >= 7;
        }
    }
    EXPECT_EQ(tooClose, 0);  // never placed in plain sight
    EXPECT_EQ(strayed, 0);   // taken away once far behind
    EXPECT_GT(full, samples * 9 / 10) << full << " of " << samples;
    EXPECT_GT(spawner->carsRemoved(), 8);  // the ones left behind went
    EXPECT_GT(spawnedLater, 8);
    EXPECT_GT(spawnedAhead, spawnedLater * 8 / 10) << spawnedAhead << " of " << spawnedLater;  // brought back ahead
    // The cars drive their loops.
    float moving = 0;
    for (const engine::ObjectRef& c : spawner->cars())
        if (c.get()) moving += c.get()->GetComponent<vehicle::CarController>()->speed() > 5;
    EXPECT_GE(moving, 4);
    for (const auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(Traffic, PedestriansWalkTheMeshAroundTheSpawner) {
    // A smaller floor: the navigation mesh covers all of it.
    json floor = {{"name", "Floor"}, {"position", {100, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {320, 1, 120}}}}}}}};
    json objects = {floor, Spawner({{"pedestrianTemplates", {"@Walker"}}, {"maxPedestrians", 12}, {"pedestrianRadius", 40},
                                      {"pedestrianDespawnRadius", 60}, {"pedestrianMinSpawnDistance", 10}})};
    Load(objects, {Pedestrian()});
    auto* spawner = At("Spawner")->GetComponent<traffic::TrafficSpawner>();
    world.RunFrames(60, kFrame);
    EXPECT_EQ(spawner->pedestrianCount(), 12);
    std::vector<Vector3> before;
    for (const auto& p : spawner->pedestrians()) before.push_back(p.get()->transform().position());
    world.RunFrames(5 * 60, kFrame);
    int walked = 0;
    for (size_t i = 0; i < before.size() && i < spawner->pedestrians().size(); ++i)
        if (auto* o = spawner->pedestrians()[i].get()) walked += glm::length(o->transform().position() - before[i]) > 2;
    EXPECT_GE(walked, 9);
    // The spawner moves off: those left behind go, new ones come round it.
    At("Spawner")->transform().SetPosition({200, 0, 0});
    world.RunFrames(2 * 60, kFrame);
    EXPECT_EQ(spawner->pedestrianCount(), 12);
    for (const auto& p : spawner->pedestrians())
        EXPECT_LT(glm::length(p.get()->transform().position() - Vector3{200, 0, 0}), 41.0f);
}

TEST_F(Traffic, PedestriansKeepOffTheLanesAndToTheSpawnersLevel) {
    // A road along z = 0 (a two-point loop) on ground that ends at z = 10, where a basin's floor,
    // 3 m down (the harbour's bed, say), is on the mesh too; the spawner stands in the road.
    auto box = [](const char* name, Vector3 at, Vector3 size) {
        return json{{"name", name},
                    {"position", {at.x, at.y, at.z}},
                    {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y, size.z}}}}}}}};
    };
    json road = {{"name", "Road"}, {"children", {Point("A", {-60, 0, 0}), Point("B", {60, 0, 0})}}};
    json objects = {box("Ground", {0, -0.5f, -25}, {120, 1, 70}), box("Basin", {0, -3.5f, 35}, {120, 1, 50}), road,
                    Spawner({{"routes", {"Road"}}, {"pedestrianTemplates", {"@Walker"}}, {"maxPedestrians", 16},
                             {"pedestrianRadius", 30}, {"pedestrianDespawnRadius", 45}, {"pedestrianMinSpawnDistance", 3},
                             {"walkRange", 20}, {"pedestrianLaneClearance", 4}})};
    Load(objects, {Pedestrian()});
    auto* spawner = At("Spawner")->GetComponent<traffic::TrafficSpawner>();
    int walkers = 0, down = 0, headedForLane = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        world.Frame(kFrame);
        if (frame % 30) continue;
        for (const auto& p : spawner->pedestrians())
            if (engine::GameObject* o = p.get()) {
                ++walkers;
                auto* agent = o->GetComponent<engine::NavMeshAgent>();
                down += o->transform().position().y < -1 || agent->destination().y < -1;
                headedForLane += agent->hasPath() && std::abs(agent->destination().z) < 4;
            }
    }
    EXPECT_EQ(spawner->pedestrianCount(), 16);
    EXPECT_GT(walkers, 16 * 30);
    EXPECT_EQ(down, 0);           // none put in the basin or sent there
    EXPECT_EQ(headedForLane, 0);  // they cross the road, but never make for it
}

TEST_F(Traffic, TwoCarsMeetingAtACrossingBothGetThrough) {
    // One car heads east along z = 0, the other north along x = 0; they reach (0, 0) together.
    json east = {{"name", "East"}, {"children", {Point("A", {300, 0, 0}), Point("B", {-300, 0, 0})}}};
    json north = {{"name", "North"}, {"children", {Point("A", {0, 0, 300}), Point("B", {0, 0, -300})}}};
    auto driver = [](const char* route, float speed) {
        return json::array({{{"type", "CarAIDriver"},
                             {"fields", {{"waypoints", {std::string(route) + "/A", std::string(route) + "/B"}}, {"targetSpeed", speed},
                                         {"obstacleLayers", 1 << 9}}}}});
    };
    json a = Car("CarA", {-40, 0.82f, 0}, 90);
    json b = Car("CarB", {0, 0.82f, -40}, 0);
    a["components"][3] = driver("East", 36)[0];
    b["components"][3] = driver("North", 36)[0];
    Load({Floor(), east, north, a, b});
    float closest = 1e9f;
    for (int frame = 0; frame < 25 * 60; ++frame) {
        world.Frame(kFrame);
        closest = std::min(closest, glm::length(At("CarA")->transform().position() - At("CarB")->transform().position()));
    }
    EXPECT_GT(At("CarA")->transform().position().x, 60.0f);  // both well past the crossing
    EXPECT_GT(At("CarB")->transform().position().z, 60.0f);
    EXPECT_GT(closest, 2.5f);  // and they did not run into each other
}

TEST_F(Traffic, BadRoutesAndTemplatesAreReported) {
    // "Stacked" is one point copied twice in place; "Doubled" a good loop with one point copied.
    json doubled = Loop("Doubled", {200, 0, 0}, 40);
    doubled["children"].insert(doubled["children"].begin() + 3, Point("Copy", {240, 0, -40}));
    json objects = {Floor(), Loop("Good", {0, 0, 0}, 40), {{"name", "Lonely"}, {"children", {Point("W0", {0, 0, 0})}}},
                    {{"name", "Stacked"}, {"children", {Point("A", {5, 0, 5}), Point("B", {5.2f, 0, 5}), Point("C", {5, 0, 5.1f})}}},
                    doubled,
                    Spawner({{"routes", {"Good", "Lonely", nullptr, "Stacked", "Doubled"}}, {"carTemplates", {"@Car", nullptr}},
                             {"maxCars", 3}, {"minSpawnDistance", 0}})};
    Load(objects, {Car("Car", {0, 0.82f, 0}, 0, json::array(), "@Car")});
    world.RunFrames(120, kFrame);
    const std::pair<engine::LogLevel, const char*> expected[] = {
        {engine::LogLevel::Error, "route 'Lonely' needs two waypoints at least, it has 1; it is left out"},
        {engine::LogLevel::Error, "route 2 is missing"},
        {engine::LogLevel::Error, "car template 1 is missing"},
        {engine::LogLevel::Error, "route 'Stacked' needs two waypoints at least, it has 1 apart (2 on top of another)"},
        {engine::LogLevel::Warning, "route 'Doubled' has 1 waypoint(s) on top of another; they are left out"}};
    for (const auto& [level, e] : expected) {
        int found = 0;
        for (const auto& l : engine::Log::Lines()) found += l.level == level && l.text.find(e) != std::string::npos;
        EXPECT_EQ(found, 1) << e;
    }
    EXPECT_EQ(At("Spawner")->GetComponent<traffic::TrafficSpawner>()->carCount(), 3);  // the good route still drives
}

}  // namespace
}  // namespace traffic_test
