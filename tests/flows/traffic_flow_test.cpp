// The main scene's traffic as a player meets it: once play is pressed, cars drive the town's loops
// and pedestrians walk around the player, kept to their numbers while the player walks across
// town, on the ground and in their lanes; the player characters' cars wait in the car park.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/steer.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "mission_flow.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/CarAIDriver.h"
#include "packages/vehicle/CarController.h"

namespace flows {
namespace {

using engine::Vector3;

constexpr const char* kTraffic = "Gameplay/Traffic";

float Planar(Vector3 d) { return std::sqrt(d.x * d.x + d.z * d.z); }

// Distance in the ground plane from `p` to the closest leg of the loop `route`.
float FromRoute(const std::vector<Vector3>& route, Vector3 p) {
    float best = 1e9f;
    for (size_t i = 0; i < route.size(); ++i) {
        const Vector3 a = route[i], b = route[(i + 1) % route.size()];
        Vector3 ab = b - a, ap = p - a;
        ab.y = ap.y = 0;
        const float t = std::clamp(glm::dot(ap, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
        best = std::min(best, Planar(ap - ab * t));
    }
    return best;
}

class TrafficFlowTest : public MissionFlowTest {
protected:
    static traffic::TrafficSpawner* Spawner() { return At(kTraffic)->GetComponent<traffic::TrafficSpawner>(); }
};

TEST_F(TrafficFlowTest, CarsAndWalkersKeepToTheirNumbersAroundThePlayerWalkingAcrossTown) {
    // Between missions, so no gang is out on the streets.
    SavedProgress(2, 2);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    traffic::TrafficSpawner* spawner = Spawner();
    ASSERT_NE(spawner, nullptr);
    // Down the main street to its south end, up it to the harbour road, along that and down the
    // west side: the spawner goes with the player.
    const Vector3 legs[] = {{3.5f, 0, -30}, {3.5f, 0, 21.5f}, {-46, 0, 21.5f}, {-46, 0, -30}};
    int samples = 0, fullCars = 0, fullWalkers = 0, offLane = 0, carsChecked = 0, walkersChecked = 0, offGround = 0;
    float spawnerLag = 0;
    for (const Vector3& leg : legs) {
        ASSERT_TRUE(WalkToPoint(leg, 1.0f, 40, [&] {
            if (engine::Time::frameCount() % 30) return false;
            ++samples;
            fullCars += spawner->carCount() == spawner->maxCars;
            fullWalkers += spawner->pedestrianCount() == spawner->maxPedestrians;
            spawnerLag = std::max(spawnerLag, Planar(At(kTraffic)->transform().position() - Player()->transform().position()));
            for (const auto& c : spawner->cars())
                if (engine::GameObject* car = c.get()) {
                    ++carsChecked;
                    auto* driver = car->GetComponent<vehicle::CarAIDriver>();
                    const float off = FromRoute(driver->route(), car->transform().position());
                    if (off > 3.0f) {
                        ++offLane;
                        const auto q = car->transform().position();
                        ADD_FAILURE() << car->name() << " is " << off << " m off its loop at " << q.x << ", " << q.y << ", " << q.z
                                      << " heading for " << driver->currentWaypoint() << " at " << car->GetComponent<vehicle::CarController>()->speed();
                    }
                }
            for (const auto& p : spawner->pedestrians())
                if (engine::GameObject* walker = p.get()) {
                    ++walkersChecked;
                    offGround += std::abs(walker->transform().position().y) > 0.5f;
                }
            return false;
        }));
    }
    ASSERT_GT(samples, 20);
    EXPECT_GT(fullCars, samples * 9 / 10) << fullCars << " of " << samples;
    EXPECT_GT(fullWalkers, samples * 8 / 10) << fullWalkers << " of " << samples;
    EXPECT_GT(carsChecked, 0);
    EXPECT_EQ(offLane, 0);
    EXPECT_GT(walkersChecked, 0);
    EXPECT_EQ(offGround, 0);  // on the streets and squares, never on a roof
    EXPECT_LT(spawnerLag, 0.5f);
    // Some went as the player left them behind, and others came ahead.
    EXPECT_GT(spawner->carsRemoved(), 0);
    EXPECT_GT(spawner->carsSpawned(), spawner->maxCars);
    for (const auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace flows
