// The AI driver on real Bullet: it laps a loop of waypoints at its speed, brakes behind a stopped
// car without touching it and drives on when the way clears, and reports loops it cannot drive.
#include <algorithm>
#include <cmath>

#include "packages/vehicle/CarAIDriver.h"
#include "tests/packages/vehicle/vehicle_fixture.h"

namespace vehicle_test {
namespace {

using vehicle::CarAIDriver;

json Point(const std::string& name, Vector3 at) { return {{"name", name}, {"position", {at.x, at.y, at.z}}}; }

// Four corners of a 60 x 60 m square, driven anticlockwise seen from above starting north.
json Loop() {
    return {{"name", "Loop"},
            {"children", {Point("P0", {0, 0, 60}), Point("P1", {60, 0, 60}), Point("P2", {60, 0, 0}), Point("P3", {0, 0, 0})}}};
}

json Driver(json fields) { return json::array({{{"type", "CarAIDriver"}, {"fields", fields}}}); }

class AIDriver : public VehicleWorld {
protected:
    CarAIDriver* driver(const std::string& car = "Car") { return At(car)->GetComponent<CarAIDriver>(); }
};

TEST_F(AIDriver, LapsALoopOfWaypointsAtItsSpeed) {
    const json points = {"Loop/P0", "Loop/P1", "Loop/P2", "Loop/P3"};
    Load({Floor(), Loop(), Car("Car", {0, 1.0f, 0}, 0, json::object(), Driver({{"waypoints", points}, {"targetSpeed", 40}}))});
    std::vector<int> visited;
    float strayed = 0, fastest = 0;
    float straightSpeed = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        world.Frame(kFrame);
        const int w = driver()->currentWaypoint();
        if (visited.empty() || visited.back() != w) visited.push_back(w);
        const Vector3 p = PositionOf("Car");
        // Distance from the square's outline.
        const float inside = std::min({std::abs(p.x), std::abs(p.x - 60), std::abs(p.z), std::abs(p.z - 60)});
        const bool within = p.x > -5 && p.x < 65 && p.z > -5 && p.z < 65;
        strayed = std::max(strayed, within ? inside : 99.0f);
        fastest = std::max(fastest, CarAt("Car")->speed());
        if (i == 60 * 4) straightSpeed = CarAt("Car")->speed();  // on the first side, up to speed
    }
    ASSERT_GE(visited.size(), 9u);
    for (size_t i = 1; i < visited.size(); ++i) EXPECT_EQ(visited[i], (visited[i - 1] + 1) % 4) << i;
    EXPECT_GE(driver()->lapsCompleted(), 2);
    EXPECT_LT(strayed, 12.0f);  // it keeps to the loop, corners cut a little
    EXPECT_NEAR(straightSpeed, 40.0f, 4.0f);
    EXPECT_LT(fastest, 45.0f);
}

TEST_F(AIDriver, BrakesBehindAStoppedCarAndGoesOnWhenItLeaves) {
    // A straight road north; a parked car 70 m ahead in the lane.
    json points = {"Road/A", "Road/B"};
    json road = {{"name", "Road"}, {"children", {Point("A", {0, 0, 400}), Point("B", {0, 0, -400})}}};
    Load({Floor(), road, Car("Parked", {0, 1.0f, 70}),
          Car("Car", {0, 1.0f, 0}, 0, json::object(), Driver({{"waypoints", points}, {"targetSpeed", 50}}))});
    float closest = 1e9f;
    for (int i = 0; i < 15 * 60; ++i) {
        world.Frame(kFrame);
        closest = std::min(closest, PositionOf("Parked").z - PositionOf("Car").z);
    }
    const float gap = PositionOf("Parked").z - PositionOf("Car").z - 4.2f;  // bumper to bumper
    EXPECT_NEAR(CarAt("Car")->speed(), 0.0f, 1.0f);
    EXPECT_GT(closest - 4.2f, 0.5f);  // never touched it
    EXPECT_GT(gap, 0.5f);
    EXPECT_LT(gap, driver()->stopGap + 4.0f);
    EXPECT_NEAR(PositionOf("Parked").z, 70.0f, 0.2f);  // not pushed
    EXPECT_GE(driver()->obstacleDistance(), 0.0f);
    // The parked car leaves the lane: the driver sets off again.
    At("Parked")->transform().SetPosition({20, 1.0f, 70});
    Run(4);
    EXPECT_GT(CarAt("Car")->speed(), 20.0f);
    EXPECT_LT(driver()->obstacleDistance(), 0.0f);
}

TEST_F(AIDriver, GivesWayToAPedestrianInItsLane) {
    json points = {"Road/A", "Road/B"};
    json road = {{"name", "Road"}, {"children", {Point("A", {0, 0, 400}), Point("B", {0, 0, -400})}}};
    // Someone standing in the road 50 m ahead: a character's kinematic capsule on the pedestrians' layer.
    json walker = {{"name", "Walker"},
                   {"layer", 13},
                   {"position", {0.5, 0, 50}},
                   {"components",
                    {{{"type", "CapsuleCollider"}, {"fields", {{"radius", 0.35}, {"height", 1.8}, {"center", {0, 0.9, 0}}}}},
                     {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}}}}};
    Load({Floor(), road, walker,
          Car("Car", {0, 1.0f, 0}, 0, json::object(),
              Driver({{"waypoints", points}, {"targetSpeed", 40}, {"obstacleLayers", (1 << 9) | (1 << 13)}}))});
    Run(12);
    const float gap = PositionOf("Walker").z - 0.35f - (PositionOf("Car").z + 2.1f);
    EXPECT_NEAR(CarAt("Car")->speed(), 0.0f, 1.0f);
    EXPECT_GT(gap, 0.5f);
    EXPECT_LT(gap, driver()->stopGap + 4.0f);
    // Off the road again: the car goes on.
    At("Walker")->transform().SetPosition({8, 0, 50});
    Run(3);
    EXPECT_GT(CarAt("Car")->speed(), 15.0f);
}

TEST_F(AIDriver, LoopsItCannotDriveAreReported) {
    struct Case {
        json points;
        const char* message;
        bool parked;
    } table[] = {{{"Loop/P0"}, "needs two waypoints at least, it has 1", true},
                 {{nullptr}, "needs two waypoints at least, it has 0", true},
                 {{"Loop/P0", nullptr, "Loop/P2"}, "waypoint 1 is missing", false}};
    for (const auto& c : table) {
        engine::Log::Clear();
        Load({Floor(), Loop(), Car("Car", {0, 1.0f, 0}, 0, json::object(), Driver({{"waypoints", c.points}}))});
        Run(3);
        bool logged = false;
        for (const auto& l : engine::Log::Lines())
            logged |= l.level == engine::LogLevel::Error && l.text.find(c.message) != std::string::npos &&
                      l.text.find("CarAIDriver on 'Car'") != std::string::npos;
        EXPECT_TRUE(logged) << c.message;
        EXPECT_EQ(glm::length(PositionOf("Car") - Vector3{0, PositionOf("Car").y, 0}) < 0.2f, c.parked) << c.message;
    }
}

}  // namespace
}  // namespace vehicle_test
