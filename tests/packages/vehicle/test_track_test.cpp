// The shipped test track, driven as a player would: fingers on the on-screen controls (through
// the UI hit test), then keys; the chase camera keeps behind the car, the exit button opens the
// driver's door, and the two AI cars lap the loop with the faster one held behind the slower.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "packages/vehicle/CarAIDriver.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarDoor.h"
#include "packages/vehicle/VehicleSettings.h"

namespace vehicle_test {
namespace {

using engine::PointerEvents;
using engine::Vector3;

class TestTrack : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override {
        engine::Log::Clear();
        engine::Input::Reset();
        PointerEvents::Reset();
        vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Keyboard);
        ASSERT_TRUE(engine::SceneManager::LoadBuildList());
        int index = -1;
        for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
            if (engine::SceneManager::ScenePath(i) == "scenes/test_track.json") index = i;
        ASSERT_GE(index, 0) << "the test track is not in the build list";
        ASSERT_EQ(engine::SceneManager::LoadSceneNow(index), std::nullopt);
        world.RunFrames(60, kFrame);
    }
    void TearDown() override {
        engine::Input::Reset();
        PointerEvents::Reset();
        vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Keyboard);
    }
    static engine::GameObject* At(const std::string& path) { return engine::World::Current().ObjectAtPath(path); }
    static vehicle::CarController* Car(const std::string& path) { return At(path)->GetComponent<vehicle::CarController>(); }
    // A finger on the middle of an on-screen control, or lifted from it.
    void Finger(const std::string& control, int id, bool down) {
        auto* rt = At("Vehicle Controls/Panel/" + control)->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << control;
        if (down) PointerEvents::Down(id, rt->screenRect().center());
        else PointerEvents::Up(id, rt->screenRect().center());
    }
    engine::World world;
};

TEST_F(TestTrack, DrivesOnItsOnScreenControlsAndGetsTheDoorOpenOnExit) {
    EXPECT_EQ(vehicle::VehicleSettings::inputMode(), vehicle::InputMode::Mobile);  // the scene sets it
    EXPECT_TRUE(At("Vehicle Controls/Panel")->activeInHierarchy());
    vehicle::CarController* car = Car("PlayerCar");
    const Vector3 start = At("PlayerCar")->transform().position();
    Finger("Gas", 1, true);
    world.RunFrames(3 * 60, kFrame);
    EXPECT_GT(car->speed(), 30.0f);
    const Vector3 heading = At("PlayerCar")->transform().forward();
    // Right held with a second finger while the first keeps the gas on.
    Finger("Right", 2, true);
    world.RunFrames(60, kFrame);
    Finger("Right", 2, false);
    const Vector3 turned = At("PlayerCar")->transform().forward();
    EXPECT_GT(glm::cross(heading, turned).y, 0.2f);  // turned toward the car's right (+x of its own)
    Finger("Gas", 1, false);
    Finger("Brake", 1, true);
    int frames = 0;
    while (car->speed() > 0.5f && frames < 4 * 60) {
        world.Frame(kFrame);
        ++frames;
    }
    Finger("Brake", 1, false);
    EXPECT_LT(frames, 3 * 60);  // stopped (held on, it would back up)
    EXPECT_GT(glm::length(At("PlayerCar")->transform().position() - start), 20.0f);
    // The chase camera: behind the car and above it, looking its way.
    world.RunFrames(2 * 60, kFrame);
    const engine::Transform& cam = At("Vehicle Camera/Pivot/Camera")->transform();
    const engine::Transform& body = At("PlayerCar")->transform();
    const Vector3 toCar = body.position() - cam.position();
    EXPECT_GT(cam.position().y, body.position().y + 1.0f);
    EXPECT_GT(glm::dot(glm::normalize(toCar), cam.forward()), 0.95f);
    EXPECT_LT(glm::length(toCar), 9.0f);
    // Exit: the scene's exit call opens the driver's door, child 7 -> 0 -> 0 -> 1.
    engine::GameObject* door = &At("PlayerCar")->transform().GetChild(7)->GetChild(0)->GetChild(0)->GetChild(1)->gameObject();
    ASSERT_NE(door->GetComponent<vehicle::CarDoor>(), nullptr);
    EXPECT_EQ(door->transform().GetChild(0)->gameObject().name(), "Stand");
    Finger("Exit", 3, true);
    world.RunFrames(3, kFrame);
    Finger("Exit", 3, false);
    world.RunFrames(60, kFrame);
    EXPECT_TRUE(door->GetComponent<vehicle::CarDoor>()->isOpen());
    EXPECT_FLOAT_EQ(door->GetComponent<vehicle::CarDoor>()->openness(), 1.0f);
    EXPECT_GT(engine::Angle(door->transform().localRotation(), engine::kIdentity), 60.0f);
    for (const auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(TestTrack, AQuickTapOnExitBetweenTwoFramesOpensTheDoor) {
    ASSERT_EQ(vehicle::VehicleSettings::inputMode(), vehicle::InputMode::Mobile);
    auto* door = At("PlayerCar/Doors/Left/Hinge/Door")->GetComponent<vehicle::CarDoor>();
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->isOpen());
    // A phone's finger down and up between two frames, never held over a frame start.
    Finger("Exit", 4, true);
    Finger("Exit", 4, false);
    world.RunFrames(60, kFrame);
    EXPECT_TRUE(door->isOpen());
    EXPECT_FLOAT_EQ(door->openness(), 1.0f);
    for (const auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(TestTrack, KeysAndTheGamepadDriveInTheirModesAndTheOnScreenControlsHide) {
    vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Keyboard);
    world.RunFrames(2, kFrame);
    EXPECT_FALSE(At("Vehicle Controls/Panel")->activeSelf());
    engine::Input::SetKey(engine::KeyCode::W, true);
    world.RunFrames(2 * 60, kFrame);
    EXPECT_GT(Car("PlayerCar")->speed(), 20.0f);
    engine::Input::SetKey(engine::KeyCode::W, false);
    // A gamepad in the Gamepad mode: the right trigger is the gas, the left stick steers.
    vehicle::VehicleSettings::SetInputMode(vehicle::InputMode::Gamepad);
    engine::Input::SetGamepadConnected(true);
    const float before = Car("PlayerCar")->speed();
    engine::Input::SetGamepadAxis(engine::GamepadAxis::RightTrigger, 1);
    engine::Input::SetGamepadAxis(engine::GamepadAxis::LeftX, -1);
    world.RunFrames(30, kFrame);
    EXPECT_GT(Car("PlayerCar")->speed(), before + 3);
    EXPECT_LT(Car("PlayerCar")->currentSteerAngle(), -5.0f);
    engine::Input::SetGamepadAxis(engine::GamepadAxis::RightTrigger, 0);
    engine::Input::SetGamepadAxis(engine::GamepadAxis::LeftX, 0);
}

TEST_F(TestTrack, TheFastCarBrakesBehindTheSlowOneAndNeitherLeavesTheLoop) {
    auto* slow = At("Traffic/Slow");
    auto* fast = At("Traffic/Fast");
    float closest = 1e9f;
    for (int i = 0; i < 60 * 60; ++i) {
        world.Frame(kFrame);
        closest = std::min(closest, glm::length(slow->transform().position() - fast->transform().position()));
    }
    EXPECT_GT(closest, 4.2f + 0.5f);  // never ran into it
    EXPECT_GE(slow->GetComponent<vehicle::CarAIDriver>()->lapsCompleted(), 1);
    // Caught up: it now goes at the slow car's pace, a few lengths behind.
    EXPECT_NEAR(Car("Traffic/Fast")->speed(), Car("Traffic/Slow")->speed(), 8.0f);
    EXPECT_LT(glm::length(slow->transform().position() - fast->transform().position()), 25.0f);
    for (const auto& l : engine::Log::Lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace vehicle_test
