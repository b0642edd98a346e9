// The gameplay controller's get-in and get-out on the quay with the test track's car, fed door
// events in the orders an animation may send them (each event once, twice, the close first, a
// replay of the whole pair), with the player's own animator held still so only these events
// arrive. Whatever the order, each get-in ends in vehicle control once and each get-out on foot
// once; a car without its door path cannot be entered.
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "game/missions/level_completer_multi.h"
#include "game/missions/playerTriggers.h"
#include "packages/character/ThirdPersonController.h"
#include "vehicle_scene.h"

namespace vehicle_paths {
namespace {

enum class Event { Open, Close };
struct Step {
    Event event;
    float thenWait;  // seconds
};
struct Order {
    const char* name;
    std::vector<Step> steps;
};

const std::vector<Order>& Orders() {
    static const std::vector<Order> orders = {
        {"in order", {{Event::Open, 0.8f}, {Event::Close, 0.8f}}},
        {"each twice", {{Event::Open, 0.1f}, {Event::Open, 0.8f}, {Event::Close, 0.1f}, {Event::Close, 0.8f}}},
        {"the close first", {{Event::Close, 0.2f}, {Event::Open, 1.6f}}},
        {"replayed after", {{Event::Open, 0.8f}, {Event::Close, 0.8f}, {Event::Open, 0.1f}, {Event::Close, 0.8f}}},
    };
    return orders;
}

class DoorEventsTest : public VehicleScene {
protected:
    void SetUp() override {
        VehicleScene::SetUp();
        // Only the events the test sends.
        At(kPlayer)->GetComponent<engine::Animator>()->SetEnabled(false);
    }
    void Send(const std::vector<Step>& steps) {
        auto* triggers = gc->currentPlayer->GetComponent<playerTriggers>();
        for (const Step& s : steps) {
            if (s.event == Event::Open) triggers->openDoortoEnter();
            else triggers->openDoortoExit();
            Run(s.thenWait);
        }
    }
    float DoorAngle() const {
        return engine::Angle(At(kDoor)->transform().localRotation(), engine::kIdentity);
    }
    // Everything that says "driving", all at once, or none of it.
    void ExpectDriving(bool driving, const std::string& where) {
        SCOPED_TRACE(where);
        engine::GameObject* player = gc->currentPlayer.get();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(gc->vehicleCheck, driving);
        EXPECT_EQ(gc->playerInCar(), driving);
        EXPECT_EQ(gc->vehicleStage(),
                  driving ? gameController::VehicleStage::InVehicle : gameController::VehicleStage::OnFoot);
        EXPECT_EQ(Shown("Vehicle Camera"), driving);
        EXPECT_EQ(Shown("PlayerCamera"), !driving);
        EXPECT_EQ(Shown("Vehicle Controls"), driving);
        EXPECT_EQ(Shown(Hud("OnFoot")), !driving);
        EXPECT_TRUE(Shown(Hud("PauseBtn")));
        EXPECT_EQ(player->GetComponent<character::ThirdPersonController>()->isInCar, driving);
        EXPECT_EQ(player->transform().parent(), driving ? &At(kCar)->transform() : &At("CharacterManager")->transform());
        EXPECT_EQ(At(kCar)->GetComponent<engine::Rigidbody>()->isKinematic, !driving);
        EXPECT_LT(DoorAngle(), 0.5f) << "the door is shut";
    }
};

TEST_F(DoorEventsTest, EachGetInAndGetOutHappensOnceWhateverTheOrderOfItsDoorEvents) {
    for (const Order& order : Orders()) {
        SCOPED_TRACE(order.name);
        Load(Variant::Drive);
        At(kPlayer)->GetComponent<engine::Animator>()->SetEnabled(false);
        gc->OpenDoorAnimation();
        EXPECT_EQ(gc->vehicleStage(), gameController::VehicleStage::GettingIn);
        Send(order.steps);
        ExpectDriving(true, "after getting in");
        gc->CloseDoorAnimation();
        EXPECT_EQ(gc->vehicleStage(), gameController::VehicleStage::GettingOut);
        Send(order.steps);
        ExpectDriving(false, "after getting out");
    }
}

TEST_F(DoorEventsTest, TheDoorTurnsOpenOverSixTenthsOfASecondInEvenSteps) {
    gc->OpenDoorAnimation();
    At(kPlayer)->GetComponent<playerTriggers>()->openDoortoEnter();
    std::vector<float> angles;
    for (int i = 0; i < 40; ++i) {
        world->Frame(kFrame);
        angles.push_back(DoorAngle());
    }
    // Frame k (after the event's frame) shows the turn at k / 36 of the way (0.6 s is 36 frames).
    EXPECT_NEAR(angles[8], 70.0f * 9 / 36, 0.5f);
    EXPECT_NEAR(angles[17], 70.0f * 18 / 36, 0.5f);
    EXPECT_NEAR(angles[39], 70.0f, 0.01f) << "it ends exactly open";
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_GE(angles[i] + 1e-3f, angles[i - 1]) << i;
    EXPECT_EQ(At(kPlayer), nullptr) << "at the end the player rides with the car";
    EXPECT_NE(At("PlayerCar/Player"), nullptr);
    EXPECT_FALSE(gc->vehicleCheck) << "control passes only once the door has shut again";
}

TEST_F(DoorEventsTest, DoorEventsWithNoGetInOrGetOutUnderWayChangeNothing) {
    auto* triggers = At(kPlayer)->GetComponent<playerTriggers>();
    triggers->openDoortoEnter();
    triggers->openDoortoExit();
    Run(2);
    ExpectDriving(false, "on foot");
    gc->CloseDoorAnimation();  // no car to get out of
    EXPECT_EQ(gc->vehicleStage(), gameController::VehicleStage::OnFoot);
    EXPECT_FALSE(At(kPlayer)->GetComponent<engine::Animator>()->GetBool("CloseDoor"));

    gc->OpenDoorAnimation();
    Send(Orders()[0].steps);
    ExpectDriving(true, "in the car");
    gc->OpenDoorAnimation();  // a second vehicle trigger on the way
    triggers->openDoortoEnter();
    triggers->openDoortoExit();
    Run(2);
    ExpectDriving(true, "still in the car");
}

TEST_F(VehicleScene, ACarWithoutItsDoorPathIsNamedInTheLogAndCannotBeEntered) {
    Load(Variant::NoDoor);
    EXPECT_TRUE(engine::Log::Contains("PlayerCar' has no door at child 7 → 0 → 0 → 1")) << "said when the level starts";
    engine::Log::Clear();
    gc->OpenDoorAnimation();
    Run(3);
    EXPECT_TRUE(engine::Log::Contains("cannot be entered"));
    EXPECT_EQ(gc->vehicleStage(), gameController::VehicleStage::OnFoot);
    EXPECT_FALSE(gc->vehicleCheck);
    EXPECT_TRUE(Shown(Hud("OnFoot")));
    EXPECT_TRUE(Shown(Hud("PauseBtn")));
    EXPECT_TRUE(Shown("PlayerCamera"));
    EXPECT_FALSE(At(kPlayer)->GetComponent<engine::Animator>()->GetBool("OpenDoor"));
}

TEST_F(VehicleScene, OnlyTheActiveStagesVehicleTriggerStartsTheGetIn) {
    Load(Variant::ParkedInDropOff);  // the mission waits at the drop-off, not at the car
    auto* completer = level_completer_multi::instance.get();
    completer->TriggeredForVehicle(At("Goals/GetIn"));
    Run(3);
    EXPECT_EQ(gc->vehicleStage(), gameController::VehicleStage::OnFoot);
    EXPECT_FALSE(At(kPlayer)->GetComponent<engine::Animator>()->GetBool("OpenDoor"));
    EXPECT_EQ(completer->currentMissionObject->currentLevelChunk, 0);

    Load(Variant::Drive);
    completer = level_completer_multi::instance.get();
    completer->TriggeredForVehicle(At("Goals/GetIn"));
    EXPECT_EQ(gc->vehicleStage(), gameController::VehicleStage::GettingIn) << "the active one does";
    EXPECT_TRUE(RunUntil(4, [&] { return gc->vehicleCheck; }));
}

}  // namespace
}  // namespace vehicle_paths
