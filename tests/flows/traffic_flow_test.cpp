// The main scene's traffic as a player meets it, through input only: once play is pressed, cars
// drive the town's loops and pedestrians walk round the player, kept to their numbers, in their
// lanes and on the ground, while the player walks across town or drives the driving mission's car
// round it (the traffic rides with the car); cars meeting at the main crossing give way and all
// get through; a car driven off the quay drowns the player once. The player characters' cars wait
// in the car park with their doors where the game looks for them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "app/drive.h"
#include "app/steer.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/missions/gameController.h"
#include "game/missions/levelTransitions.h"
#include "mission_flow.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/vehicle/CarDoor.h"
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
    static constexpr int kDrivingMission = 6;
    static constexpr const char* kControls = "Gameplay/VehicleControls/Panel";

    static traffic::TrafficSpawner* Spawner() { return spawner_.get(); }
    // The waypoints of the town's loop `name`.
    static std::vector<Vector3> Waypoints(const std::string& name) {
        std::vector<Vector3> points;
        const engine::Transform& loop = At("Environment/Streets/Routes/" + name)->transform();
        for (int i = 0; i < loop.childCount(); ++i) points.push_back(loop.GetChild(i)->position());
        return points;
    }
    static gameController* Controller() { return gameController::instance.get(); }
    static engine::GameObject* Car() { return Controller()->currentVehicle.get(); }

    // Into gameplay between missions, so no gang is out on the streets.
    void PlayBetweenMissions(int level = 2) {
        SavedProgress(level, level);
        LaunchToMenu();
        ASSERT_TRUE(PlayUntilReady());
        spawner_ = At(kTraffic)->GetComponent<traffic::TrafficSpawner>();
        ASSERT_TRUE(spawner_);
    }
    // The driving mission accepted at its marker and the player in its car, through input.
    void IntoTheCar() {
        PlayBetweenMissions(kDrivingMission);
        ASSERT_TRUE(WalkTo(std::string(kOffer) + "Marker" + std::to_string(kDrivingMission), 0.5f));
        world_->Frame(kFrame);
        Click(std::string(kCanvas) + "Offer/Yes");
        world_->Frame(kFrame);
        ASSERT_TRUE(WalkTo(std::string(kGoals) + "zeeCar", 0.3f));
        ASSERT_TRUE(RunUntil([] { return Controller()->vehicleCheck; }, 5));
    }
    // Fingers on the car's controls through `points` in turn, each passed within `reach`; `each`
    // runs after every frame and ends the drive when it returns true. False when the car did not
    // get through in `seconds`.
    bool Drive(const std::vector<Vector3>& points, float reach, float seconds, const std::function<bool()>& each) {
        hallpass::app::CarThumbs thumbs(kControls, 30);
        size_t next = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            const float d = Planar(points[next] - Car()->transform().position());
            if (d < reach) {
                if (next + 1 == points.size()) return true;
                ++next;
            }
            // A careful driver: on the brake while a traffic car is close ahead.
            if (TrafficAhead()) thumbs.Stop(*Car());
            else thumbs.Through(*Car(), points[next]);
            world_->Frame(kFrame);
            if (each()) return true;
        }
        const Vector3 p = Car()->transform().position();
        ADD_FAILURE() << "the car stands at " << p.x << ", " << p.z << " short of point " << next;
        return false;
    }
    static bool TrafficAhead() {
        const Vector3 at = Car()->transform().position(), forward = Car()->transform().forward();
        for (const auto& c : Spawner()->cars())
            if (const engine::GameObject* other = c.get()) {
                const Vector3 to = other->transform().position() - at;
                const Vector3 f = glm::normalize(Vector3{forward.x, 0, forward.z});
                const float along = to.x * f.x + to.z * f.z, aside = std::abs(to.x * f.z - to.z * f.x);
                if (along > 0 && along < 11 && aside < 2.0f) return true;
            }
        return false;
    }

    static inline engine::Ref<traffic::TrafficSpawner> spawner_;
};

TEST_F(TrafficFlowTest, CarsAndWalkersKeepToTheirNumbersAroundThePlayerWalkingAcrossTown) {
    PlayBetweenMissions();
    traffic::TrafficSpawner* spawner = Spawner();
    // Down the main street's pavement to its south end, up it to the crossing, west along the
    // cross street's pavement and down beside the west road: the spawner goes with the player.
    const Vector3 legs[] = {{3.8f, 0, -30}, {3.8f, 0, 2.2f}, {-46, 0, 2.2f}, {-46, 0, -30}};
    int samples = 0, fullCars = 0, fullWalkers = 0, offLane = 0, carsChecked = 0, walkersChecked = 0, offGround = 0;
    int inLane = 0;  // walkers within 1.5 m of a lane's middle
    const std::vector<Vector3> routes[] = {Waypoints("East"), Waypoints("West"), Waypoints("North")};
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
                    float lane = 1e9f;
                    for (const auto& route : routes) lane = std::min(lane, FromRoute(route, walker->transform().position()));
                    inLane += lane < 1.5f;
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
    // On the pavements: in a lane only while crossing the road.
    EXPECT_LT(inLane, walkersChecked / 8) << inLane << " of " << walkersChecked;
    EXPECT_LT(spawnerLag, 0.5f);
    // Some went as the player left them behind, and others came ahead.
    EXPECT_GT(spawner->carsRemoved(), 0);
    EXPECT_GT(spawner->carsSpawned(), spawner->maxCars);
    for (const auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(TrafficFlowTest, CarsMeetingAtTheMainCrossingGiveWayAndAllGetThrough) {
    // The cross street's westbound loop crosses both lanes of the main street at (0, 0); the
    // player waits on the grass by the crossing, so the spawner keeps the traffic round it.
    PlayBetweenMissions();
    ASSERT_TRUE(WalkToPoint({8, 0, 7}));
    traffic::TrafficSpawner* spawner = Spawner();
    const std::vector<Vector3> north = Waypoints("North");
    std::map<const engine::GameObject*, float> still;  // seconds each car has stood
    std::map<const engine::GameObject*, bool> inside, yielding;
    int crossedAlong = 0, crossedAcross = 0, yields = 0;
    float closest = 1e9f, longestStill = 0;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        world_->Frame(kFrame);
        std::vector<const engine::GameObject*> cars;
        for (const auto& c : spawner->cars())
            if (const engine::GameObject* car = c.get()) cars.push_back(car);
        for (size_t i = 0; i < cars.size(); ++i) {
            const Vector3 p = cars[i]->transform().position();
            for (size_t j = i + 1; j < cars.size(); ++j) {
                const float d = Planar(p - cars[j]->transform().position());
                closest = std::min(closest, d);
            }
            const float kmh = std::abs(cars[i]->GetComponent<vehicle::CarController>()->speed());
            float& s = still[cars[i]];
            s = kmh < 1 ? s + kFrame : 0;
            longestStill = std::max(longestStill, s);
            // Through the crossing's box: along the cross street or across it, on the main street.
            const bool in = std::abs(p.x) < 3.5f && std::abs(p.z) < 3.0f;
            if (in && !inside[cars[i]]) {
                const auto& route = cars[i]->GetComponent<vehicle::CarAIDriver>()->route();
                (route == north ? crossedAlong : crossedAcross) += 1;
            }
            inside[cars[i]] = in;
        }
        // A car short of the crossing that sees something in its way while another car is in it.
        for (const engine::GameObject* car : cars) {
            const Vector3 p = car->transform().position();
            const bool near = !inside[car] && Planar(p) < 12;
            bool crossing = false;
            for (const engine::GameObject* other : cars) crossing |= other != car && inside[other];
            const bool waits = near && crossing && car->GetComponent<vehicle::CarAIDriver>()->obstacleDistance() >= 0;
            if (waits && !yielding[car]) ++yields;
            yielding[car] = waits;
        }
    }
    EXPECT_GE(yields, 2);  // some came up to it while another went through, and waited
    EXPECT_GE(crossedAlong, 3);
    EXPECT_GE(crossedAcross, 3);
    EXPECT_GT(closest, 2.0f);      // none ran into another
    EXPECT_LT(longestStill, 15.0f);  // and none waited for ever
    for (const auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(TrafficFlowTest, TheTrafficGoesWithTheCarAndKeepsItsNumbersAsItCrossesTown) {
    IntoTheCar();
    traffic::TrafficSpawner* spawner = Spawner();
    const int removedBefore = spawner->carsRemoved();
    int samples = 0, full = 0, frame = 0;
    float lag = 0;
    // From the car park in the south-west corner east along the south road and up the east road
    // to the harbour, keeping right (in the lanes no traffic loop drives): across the town.
    const std::vector<Vector3> across = {{-12, 0, -39.6f}, {41.5f, 0, -39.6f}, {43.6f, 0, -37.5f}, {43.6f, 0, -33},
                                         {43.6f, 0, 19}};
    ASSERT_TRUE(Drive(across, 2.5f, 60, [&] {
        if (++frame % 30) return false;
        ++samples;
        full += spawner->carCount() == spawner->maxCars;
        lag = std::max(lag, Planar(spawner->transform().position() - Car()->transform().position()));
        return false;
    }));
    ASSERT_GT(samples, 15);
    EXPECT_GT(full, samples * 9 / 10) << full << " of " << samples;
    EXPECT_LT(lag, 3.0f);  // the spawner rides with the car (beside it, on the driver's door)
    EXPECT_GT(spawner->carsRemoved(), removedBefore);  // the far side's cars went, others came
    EXPECT_TRUE(Controller()->vehicleCheck);
    for (const auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(TrafficFlowTest, ACarDrivenOffTheQuayDrownsThePlayerOnce) {
    IntoTheCar();
    engine::Log::Clear();
    // Out of the car park, east along the south road and up the east road in the lanes no traffic
    // loop drives, and straight on over the quay's edge.
    const std::vector<Vector3> intoTheSea = {{-12, 0, -39.6f}, {41.5f, 0, -39.6f}, {43.6f, 0, -37.5f}, {43.6f, 0, -33},
                                             {43.6f, 0, 45}};
    ASSERT_TRUE(Drive(intoTheSea, 2.5f, 60, [] { return Active(Hud("Panels/FailPanel")); }));
    RunSeconds(2);
    EXPECT_TRUE(Active(Hud("Panels/FailPanel")));
    EXPECT_EQ(At(Hud("Panels/FailPanel/TextFailedMessage"))->GetComponent<engine::Text>()->text, "Player is drowned !");
    size_t failures = 0;
    for (const auto& l : engine::Log::Lines()) failures += l.text == "failed";
    EXPECT_EQ(failures, 1u);
    EXPECT_LT(Car()->transform().position().y, 0.3f);  // over the quay's edge (time stands still since)
}

TEST_F(TrafficFlowTest, EachCharacterHasAParkedCarWithItsDoorAndTheDrivingMissionItsVolumes) {
    LaunchToMenu();
    auto* controller = At("GameController")->GetComponent<gameController>();
    ASSERT_EQ(controller->vehicle.size(), controller->players.size());
    ASSERT_EQ(controller->vehicle.size(), 4u);
    std::set<const engine::GameObject*> cars;
    for (const auto& entry : controller->vehicle) {
        engine::GameObject* car = entry.get();
        ASSERT_NE(car, nullptr);
        cars.insert(car);
        SCOPED_TRACE(car->transform().Path());
        EXPECT_FALSE(car->activeSelf());  // shown by the game for the selected character only
        EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_FALSE(car->GetComponent<vehicle::CarController>()->canControl);
        // The door at child 7 -> 0 -> 0 -> 1, the place to stand its first child.
        engine::Transform* door = car->transform().childCount() > 7 ? &car->transform() : nullptr;
        for (int index : {7, 0, 0, 1})
            door = door && door->childCount() > index ? door->GetChild(index) : nullptr;
        ASSERT_NE(door, nullptr);
        EXPECT_NE(door->gameObject().GetComponent<vehicle::CarDoor>(), nullptr);
        ASSERT_GE(door->childCount(), 1);
        EXPECT_EQ(door->GetChild(0)->gameObject().name(), "Stand");
    }
    EXPECT_EQ(cars.size(), 4u);
    // The driving mission: get in at its "DriveVehicle" volume, which stands by the door of the
    // car the stage puts at its vehicle point; drive to a trigger; get out at a "VehicleOut" place.
    const auto& chunks = At("Gameplay/Missions/Stages/Mission6")->GetComponent<levelTransitions>()->levelC.levelChunks;
    ASSERT_EQ(chunks.size(), 3u);
    const char* tags[] = {"DriveVehicle", "trigger", "VehicleOut"};
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].enum_v, missionOption::enum_options::trigger);
        ASSERT_NE(chunks[i].Trigger.get(), nullptr);
        EXPECT_EQ(chunks[i].Trigger->gameObject().tag(), tags[i]);
    }
    engine::Transform* point = chunks[0].vehiclePoint.get();
    ASSERT_NE(point, nullptr);
    engine::GameObject* car = controller->vehicle[0].get();
    engine::Transform* stand = car->transform().GetChild(7)->GetChild(0)->GetChild(0)->GetChild(1)->GetChild(0);
    const Vector3 there = point->TransformPoint(car->transform().InverseTransformPoint(stand->position()));
    EXPECT_LT(Planar(there - chunks[0].Trigger->position()), 2.0f);
}

}  // namespace
}  // namespace flows
