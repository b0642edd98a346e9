// The shipped main scene's driving mission as a player plays it: the stick to the mission's marker
// and the offer's yes, the stick to the selected character's car, fingers on the car's on-screen
// controls along the south road and up the east road through the traffic, and into the parking
// place by the quay, where the player gets out and the mission passes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/drive.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "engine/ui/text.h"
#include "game/missions/gameController.h"
#include "game/missions/level_completer_multi.h"
#include "mission_flow.h"
#include "packages/character/CharacterLooks.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/minimap/MiniMap.h"
#include "packages/vehicle/CarController.h"

namespace flows {
namespace {

using engine::Vector3;

constexpr int kDrivingMission = 6;
constexpr const char* kControls = "Gameplay/VehicleControls";
constexpr const char* kCarCamera = "Gameplay/VehicleCamera";
constexpr const char* kPlayerCamera = "Gameplay/PlayerCamera";
constexpr int kCarLayer = 9;  // "RCC"

// Counts the collisions its object has with `other` (the car's with the player).
struct ContactsWith : engine::Component {
    engine::Ref<engine::GameObject> other;
    int count = 0;
    void OnCollisionEnter(engine::Collision& c) override { count += c.gameObject == other.get(); }
};

class DrivingMissionFlow : public MissionFlowTest {
protected:
    static std::string Goal(const char* name) { return std::string(kGoals) + name; }
    static gameController* Controller() { return gameController::instance.get(); }
    static engine::GameObject* Car() { return Controller()->currentVehicle.get(); }
    // Found through the controller: in the car the player is the car's child.
    static engine::GameObject* Rider() { return Controller()->currentPlayer.get(); }
    static int Chunk() { return level_completer_multi::instance->currentMissionObject->currentLevelChunk; }
    static int DrawnParts() {
        int n = 0;
        for (auto* r : Rider()->GetComponentsInChildren<engine::Renderer>()) n += r->isVisible();
        return n;
    }
    static const char* Pose() { return Rider()->GetComponent<character::CharacterLooks>()->pose(); }
    // The car's colliders that the player's capsule overlaps where it is.
    static int CarCollidersInCapsule() {
        const auto* capsule = Rider()->GetComponent<engine::CapsuleCollider>();
        const engine::Vector3 base = Rider()->transform().position();
        const float r = capsule->radius, h = capsule->height;
        int n = 0;
        for (engine::Collider* c : engine::Physics::OverlapCapsule(base + capsule->center - engine::Vector3{0, h / 2 - r, 0},
                                                                   base + capsule->center + engine::Vector3{0, h / 2 - r, 0},
                                                                   r, 1u << kCarLayer))
            n += c->gameObject().transform().IsChildOf(Car()->transform());
        return n;
    }

    // Fingers on the car's controls through `points` in turn (each passed within `reach`), until
    // `done` holds; false after `seconds`.
    template <class F>
    bool DriveThrough(hallpass::app::CarThumbs& thumbs, const std::vector<Vector3>& points, float reach, float seconds,
                      F&& done) {
        size_t next = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Vector3 to = points[next] - Car()->transform().position();
            to.y = 0;
            if (glm::length(to) < reach && next + 1 < points.size()) ++next;
            thumbs.Through(*Car(), points[next]);
            world_->Frame(kFrame);
            CountCameras();
        }
        const Vector3 p = Car()->transform().position();
        ADD_FAILURE() << "the car stands at " << p.x << ", " << p.z << " heading for point " << next;
        return false;
    }
    void CountCameras() {
        if (Active(kCarCamera) == Active(kPlayerCamera)) ++mixedCameraFrames_;
    }
    int mixedCameraFrames_ = 0;
};

TEST_F(DrivingMissionFlow, TheCarTakesThePlayerUpTheEastRoadToTheQuayWhereItGetsOutAndPasses) {
    SavedProgress(kDrivingMission, kDrivingMission, 100);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    ASSERT_TRUE(WalkTo(std::string(kOffer) + "Marker" + std::to_string(kDrivingMission), 0.5f));
    world_->Frame(kFrame);
    ASSERT_TRUE(Active(std::string(kCanvas) + "Offer"));
    Click(std::string(kCanvas) + "Offer/Yes");
    world_->Frame(kFrame);
    ASSERT_NE(Car(), nullptr);
    EXPECT_TRUE(Car()->activeInHierarchy()) << "the mission brings the selected character's car";
    EXPECT_FALSE(Active(kControls));
    ASSERT_TRUE(Active(Goal("zeeCar")));

    auto* contacts = Car()->AddComponent<ContactsWith>();
    contacts->other = Rider();
    const int drawn = DrawnParts();
    ASSERT_TRUE(WalkTo(Goal("zeeCar"), 0.3f));
    ASSERT_TRUE(RunUntil([] { return Controller()->vehicleStage() == gameController::VehicleStage::GettingIn; }, 2));
    // Where the player stood at the door, in the car's axes.
    const engine::Transform* stand = Car()->transform().Find("Doors/Left/Hinge/Door/Stand");
    ASSERT_NE(stand, nullptr);
    const Vector3 standInCar = Car()->transform().InverseTransformPoint(stand->position());
    ASSERT_TRUE(RunUntil([] { return Controller()->vehicleCheck; }, 5)) << "in the car once its door has shut";
    EXPECT_EQ(Rider()->transform().parent(), &Car()->transform());
    const engine::Transform* seat = Car()->transform().Find("Seat");
    ASSERT_NE(seat, nullptr) << "every character's car has a driver's seat";
    EXPECT_LT(glm::length(Rider()->transform().position() - seat->position()), 1e-3f) << "in the driver's seat";
    EXPECT_LT(engine::Angle(Rider()->transform().rotation(), seat->rotation()), 0.5f) << "facing ahead";
    EXPECT_STREQ(Pose(), "Sit");
    EXPECT_EQ(DrawnParts(), drawn) << "seen sitting, not hidden";
    EXPECT_GT(CarCollidersInCapsule(), 0) << "the capsule sits inside the car's body";
    EXPECT_TRUE(Active(kCarCamera));
    EXPECT_FALSE(Active(kPlayerCamera));
    EXPECT_TRUE(Active(std::string(kControls) + "/Panel"));
    EXPECT_FALSE(Active(Hud("OnFoot")));
    EXPECT_EQ(At(kHud)->GetComponent<minimap::MiniMap>()->target.get(),
              &At(std::string(kCarCamera) + "/Pivot/Camera")->transform());
    EXPECT_EQ(At("Gameplay/Traffic"), nullptr) << "the traffic goes with the car";
    EXPECT_EQ(Chunk(), 1);
    const Vector3 carStart = Car()->transform().position();

    {
        // Traffic (layer 13), cars (9) and people (8) ahead make the player brake.
        hallpass::app::CarThumbs thumbs(std::string(kControls) + "/Panel", 28, (1u << 8) | (1u << 9) | (1u << 13));
        // Out of the car park, over the south road and the main street, between the houses and
        // the inn, over the cross street past the harbour office, and down beside the boatyard
        // into the east road's trigger.
        const std::vector<Vector3> southAndEast = {{-10, 0, -44}, {-6, 0, -32}, {8, 0, -28}, {22, 0, -24},
                                                   {22, 0, -7},   {22.5f, 0, 8}, {25, 0, 16.5f}, {33, 0, 17},
                                                   {38.5f, 0, 13}, {38.5f, 0, 4}};
        ASSERT_TRUE(DriveThrough(thumbs, southAndEast, 4, 60, [] { return Chunk() == 2; }))
            << "the east road's trigger, reached by the player in the car";
        EXPECT_GT(glm::length(Car()->transform().position() - carStart), 40);
        EXPECT_LT(glm::length(Rider()->transform().position() - seat->position()), 1e-3f) << "still in its seat";
        EXPECT_GT(CarCollidersInCapsule(), 0);
        EXPECT_EQ(contacts->count, 0) << "the capsule never touched the car it rides in";
        // Backed into the parking place behind.
        const std::vector<Vector3> toTheQuay = {{31, 0, 17.5f}};
        ASSERT_TRUE(DriveThrough(thumbs, toTheQuay, 3, 20, [] {
            return Controller()->vehicleStage() == gameController::VehicleStage::GettingOut;
        })) << "the parking place starts getting out";
        for (int i = 0; i < 5 * 60 && Controller()->vehicleStage() != gameController::VehicleStage::OnFoot; ++i) {
            if (Controller()->vehicleCheck) thumbs.Stop(*Car());
            else thumbs.Lift();
            world_->Frame(kFrame);
            CountCameras();
        }
    }
    ASSERT_EQ(Controller()->vehicleStage(), gameController::VehicleStage::OnFoot);
    EXPECT_EQ(contacts->count, 0);
    Vector3 fromStand = Rider()->transform().position() - Car()->transform().TransformPoint(standInCar);
    fromStand.y = 0;
    EXPECT_LT(glm::length(fromStand), 0.05f) << "out at the door's stand marker";
    EXPECT_EQ(CarCollidersInCapsule(), 0) << "beside the car, not in it";
    EXPECT_STRNE(Pose(), "Sit");
    EXPECT_EQ(DrawnParts(), drawn) << "standing as before";
    EXPECT_EQ(Rider()->transform().Find("Model")->localPosition(), (Vector3{0, 0, 0})) << "the hips back up";
    EXPECT_EQ(Rider()->transform().parent(), &At("Gameplay/CharacterManager")->transform());
    EXPECT_FALSE(Rider()->GetComponent<character::ThirdPersonController>()->isInCar);
    EXPECT_TRUE(Car()->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(Active(kPlayerCamera));
    EXPECT_FALSE(Active(kCarCamera));
    EXPECT_FALSE(Active(kControls));
    EXPECT_TRUE(Active(Hud("OnFoot")));
    const Vector3 out = Rider()->transform().position();
    EXPECT_LT(std::hypot(out.x - 31, out.z - 17.5f), 8) << "got out by the quay";
    EXPECT_EQ(mixedCameraFrames_, 0);

    ASSERT_TRUE(RunUntil([] { return Active(Hud("Panels/WinPanel")); }, 4));
    EXPECT_EQ(playerPrefz::getCash(), 100 + 650);

    // On foot again: the continue button, then the stick walks the player away from the car.
    Click(Hud("Panels/WinPanel/Continue"));
    world_->Frame(kFrame);
    const Vector3 before = Rider()->transform().position();
    Vector3 away = before - Car()->transform().position();
    away.y = 0;
    ASSERT_TRUE(WalkToPoint(before + glm::normalize(away) * 3.5f, 0.5f, 8)) << "it walks";
    EXPECT_GT(glm::length(Rider()->transform().position() - before), 2.5f);
    EXPECT_EQ(playerPrefz::getOpenLevels(), kDrivingMission + 1);
}

}  // namespace
}  // namespace flows
