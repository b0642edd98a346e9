// The driving mission on the quay (tests/game/missions/vehicle_scene.h), played through input
// only: the stick walks the player to the car, the get-in animation's own door events put it in,
// fingers on the car's on-screen controls drive it to the drop-off, and the get-out hands the
// player back. Every frame of it shows one camera and one set of controls.
#include <cmath>
#include <string>

#include "app/drive.h"
#include "app/steer.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "engine/ui/text.h"
#include "game/missions/level_completer_multi.h"
#include "packages/character/CharacterLooks.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/minimap/MiniMap.h"
#include "packages/vehicle/CarController.h"
#include "tests/game/missions/vehicle_scene.h"

namespace vehicle_paths {
namespace {

// Tests step the scene through Frame() or WalkToward(), or through RunUntil() with CheckFrame()
// called in its predicate. CheckFrame() tallies broken rules instead of asserting, so one bad
// frame does not stop the run, and ExpectNoMixedFrames() judges the sums at the end of each test.
class VehiclePathsFlow : public VehicleScene {
protected:
    engine::GameObject* Player() const { return gc->currentPlayer.get(); }
    engine::GameObject* Car() const { return At(kCar); }
    // Index of the current chunk, counted from 0. In the scene the first test uses, 0 is getting
    // in and 1 the drive to the drop-off; in the ParkedInDropOff variant the drop-off itself is
    // chunk 0.
    int Chunk() const { return level_completer_multi::instance->currentMissionObject->currentLevelChunk; }
    // Counts the visible renderers at or below the player. The tests compare this number before,
    // during and after the ride, so a part that stays hidden or appears in addition shows up as a
    // difference.
    int DrawnParts() const {
        int n = 0;
        for (auto* r : Player()->GetComponentsInChildren<engine::Renderer>()) n += r->isVisible();
        return n;
    }

    // One camera and one set of controls at a time, checked after every frame.
    void CheckFrame() {
        ++frames_;
        const bool onFootCamera = Shown("PlayerCamera"), carCamera = Shown("Vehicle Camera");
        // Equal flags mean both cameras are shown or neither is; exactly one true and one false is
        // the good case.
        if (onFootCamera == carCamera) ++twoOrNoCameras_;
        // The two sets of controls may overlap while vehicleCheck is false, as during the
        // change-over; the overlap counts only once the car is under control.
        if (Shown(Hud("OnFoot")) && Shown("Vehicle Controls") && gc->vehicleCheck) ++bothControls_;
        // GettingOut is let through because the on-foot controls may return before the stage is
        // back to OnFoot. GettingIn and InVehicle are the stages where they must be gone.
        if (Shown(Hud("OnFoot")) && gc->vehicleStage() != gameController::VehicleStage::OnFoot &&
            gc->vehicleStage() != gameController::VehicleStage::GettingOut)
            ++onFootControlsWhileInCar_;
        // The car's camera has to switch in the same frame as vehicleCheck. Even one frame of
        // delay in either direction is counted.
        if (carCamera != gc->vehicleCheck) ++cameraOffItsMode_;
    }
    void Frame() {
        world->Frame(kFrame);
        CheckFrame();
    }
    // The stick toward `target` until `done` holds; false after `seconds`.
    template <class F>
    bool WalkToward(const std::string& target, float seconds, F&& done) {
        engine::GameObject* goal = At(target);
        // A goal that is not in the scene fails the walk at once, before the stick has been
        // touched.
        if (!goal) return false;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            // Tested before the stick is moved, so a condition that already holds costs no frame,
            // and the caller sees the world exactly as it was when the condition came true.
            if (done()) {
                hallpass::app::ReleaseStick();
                return true;
            }
            hallpass::app::SteerStick(*Player(), *goal, 0.05f);
            Frame();
        }
        // Input outlives this call, so the stick is let go on the timeout path too. The condition
        // is then asked once more, because the last frame of the loop may have fulfilled it.
        hallpass::app::ReleaseStick();
        return done();
    }
    void ExpectNoMixedFrames() {
        // Without this, a test that never ran CheckFrame() would pass with every tally at zero.
        EXPECT_GT(frames_, 0);
        EXPECT_EQ(twoOrNoCameras_, 0) << "frames with both cameras or neither";
        EXPECT_EQ(bothControls_, 0) << "frames with the on-foot and the car's controls while driving";
        EXPECT_EQ(onFootControlsWhileInCar_, 0) << "frames with the on-foot controls while getting in or driving";
        EXPECT_EQ(cameraOffItsMode_, 0) << "frames where the camera does not match the control mode";
    }

    int frames_ = 0, twoOrNoCameras_ = 0, bothControls_ = 0, onFootControlsWhileInCar_ = 0, cameraOffItsMode_ = 0;
};

TEST_F(VehiclePathsFlow, WalkToTheCarGetInDriveToTheDropOffGetOutAndPassTheMission) {
    ASSERT_EQ(Chunk(), 0);
    ASSERT_TRUE(Shown("Goals/GetIn"));
    // The on-foot count is the baseline for the later comparisons. Requiring more than 5 keeps
    // them from passing on a player that is not drawn at all.
    const int drawn = DrawnParts();
    EXPECT_GT(drawn, 5);
    EXPECT_EQ(vehicle::VehicleSettings::inputMode(), vehicle::InputMode::Mobile) << "set by the character bridge";
    // The walk ends in the very frame the stage changes, so the checks below describe the start of
    // getting in, not some later moment of the animation.
    ASSERT_TRUE(WalkToward("Goals/GetIn", 20,
                           [&] { return gc->vehicleStage() == gameController::VehicleStage::GettingIn; }))
        << "the player's contact with the car's volume starts getting in";
    EXPECT_FALSE(Shown("Goals/GetIn"));
    EXPECT_FALSE(Shown(Hud("OnFoot")));
    EXPECT_FALSE(Shown(Hud("PauseBtn")));
    // A missing stand gives null here and fails the assertion below instead of being dereferenced.
    engine::Transform* stand = At(std::string(kDoor) + "/Stand") ? &At(std::string(kDoor) + "/Stand")->transform() : nullptr;
    ASSERT_NE(stand, nullptr);
    engine::Vector3 offset = Player()->transform().position() - stand->position();
    // Only the distance in the ground plane counts, since the stand marker may lie higher than the
    // player's feet.
    offset.y = 0;
    EXPECT_LT(glm::length(offset), 0.01f) << "at the door";

    // The stick pushed away from the car the whole time: the player stays at the door.
    engine::Input::SetAxis("Vertical", 1);
    // RunUntil() steps the world itself, so the predicate calls CheckFrame() and not Frame(),
    // which would advance the world a second time.
    const bool in = RunUntil(5, [&] {
        CheckFrame();
        return gc->vehicleCheck;
    });
    // Reset before the assertion, so that a failure there does not leave the axis pushed.
    engine::Input::SetAxis("Vertical", 0);
    ASSERT_TRUE(in) << "the animation's door events end in vehicle control";
    EXPECT_EQ(Player()->transform().parent(), &Car()->transform());
    EXPECT_TRUE(Player()->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(Player()->GetComponent<character::ThirdPersonController>()->isInCar);
    EXPECT_LT(glm::length(Player()->transform().position() - At("PlayerCar/Seat")->transform().position()), 1e-3f)
        << "in the driver's seat";
    EXPECT_STREQ(Player()->GetComponent<character::CharacterLooks>()->pose(), "Sit");
    EXPECT_EQ(DrawnParts(), drawn) << "seen through the windows";
    EXPECT_TRUE(Shown("Vehicle Camera"));
    EXPECT_FALSE(Shown("PlayerCamera"));
    EXPECT_TRUE(Shown("Vehicle Controls/Panel"));
    EXPECT_TRUE(Shown(Hud("PauseBtn")));
    EXPECT_FALSE(Car()->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(Car()->GetComponent<vehicle::CarController>()->canControl);
    EXPECT_EQ(At(kHud)->GetComponent<minimap::MiniMap>()->target.get(), &At("Vehicle Camera/Pivot/Camera")->transform());
    // Together with the next line this shows that the spawner was moved under the car: nothing is
    // left at its old path, and it is found at the new one.
    EXPECT_EQ(At("TrafficSpawner") , nullptr);
    EXPECT_NE(At("PlayerCar/TrafficSpawner"), nullptr) << "the traffic follows the car";
    EXPECT_LT(engine::Angle(At(kDoor)->transform().localRotation(), engine::kIdentity), 0.5f) << "the door shut";
    EXPECT_EQ(Chunk(), 1);
    EXPECT_TRUE(Shown("Goals/DropOff"));

    // A pause and its resume keep the on-foot controls away.
    ASSERT_EQ(engine::PointerEvents::TapElement(Hud("PauseBtn")), std::nullopt);
    // The panel is looked at only after a frame has run, which also puts the paused frame into the
    // tallies.
    Frame();
    ASSERT_TRUE(Shown(Hud("PausePanel")));
    ASSERT_EQ(engine::PointerEvents::TapElement(Hud("PausePanel/Resume")), std::nullopt);
    Frame();
    EXPECT_FALSE(Shown(Hud("PausePanel")));
    EXPECT_FALSE(Shown(Hud("OnFoot")));
    EXPECT_TRUE(Shown("Vehicle Controls/Panel"));

    // The attack key does nothing in the car.
    const int strength = Player()->GetComponent<inputManagerZ_CN>()->strengthCounter();
    // The key is held for 30 frames, so an attack that starts with a delay would still change the
    // counter.
    engine::Input::SetKey(engine::KeyCode::Mouse0, true);
    for (int i = 0; i < 30; ++i) Frame();
    engine::Input::SetKey(engine::KeyCode::Mouse0, false);
    EXPECT_EQ(Player()->GetComponent<inputManagerZ_CN>()->strengthCounter(), strength);

    const engine::Vector3 dropOff = At("Goals/DropOff")->transform().position();
    const engine::Vector3 start = Car()->transform().position();
    // The player's place in the car's own space. It stays the same however far the car drives or
    // turns, so it can be compared again at the drop-off.
    const engine::Vector3 seat = Car()->transform().InverseTransformPoint(Player()->transform().position());
    {
        hallpass::app::CarThumbs thumbs("Vehicle Controls/Panel");
        float topSpeed = 0;
        // Runs for at most 20 * 60 = 1200 frames and ends as soon as the stage leaves InVehicle.
        // The assertion after the loop tells an arrival from a timeout, or from any other change
        // of stage.
        for (int i = 0; i < 20 * 60 && gc->vehicleStage() == gameController::VehicleStage::InVehicle; ++i) {
            thumbs.Through(*Car(), dropOff);
            Frame();
            topSpeed = std::max(topSpeed, Car()->GetComponent<vehicle::CarController>()->speed());
        }
        ASSERT_EQ(gc->vehicleStage(), gameController::VehicleStage::GettingOut) << "the drop-off starts getting out";
        EXPECT_GT(topSpeed, 15) << "km/h on the way";
        EXPECT_GT(glm::length(Car()->transform().position() - start), 15);
        EXPECT_LT(glm::length(Car()->transform().InverseTransformPoint(Player()->transform().position()) - seat), 0.01f)
            << "the player rode along at its place";
        for (int i = 0; i < 5 * 60 && gc->vehicleStage() != gameController::VehicleStage::OnFoot; ++i) {
            // The stage can already be GettingOut while vehicleCheck still holds, so the brake is
            // kept on until control ends. From then on the fingers are lifted, and they must be
            // off before the check for a pressed gas control further down.
            if (gc->vehicleCheck) thumbs.Stop(*Car());
            else thumbs.Lift();
            Frame();
        }
    }
    ASSERT_EQ(gc->vehicleStage(), gameController::VehicleStage::OnFoot);
    EXPECT_FALSE(gc->vehicleCheck);
    EXPECT_EQ(Player()->transform().parent(), &At("CharacterManager")->transform()) << "back where it belongs";
    EXPECT_FALSE(Player()->GetComponent<character::ThirdPersonController>()->isInCar);
    EXPECT_EQ(DrawnParts(), drawn) << "and shows it again as it was";
    EXPECT_FALSE(Player()->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(Car()->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(Car()->GetComponent<vehicle::CarController>()->canControl);
    EXPECT_TRUE(Shown("PlayerCamera"));
    EXPECT_FALSE(Shown("Vehicle Camera"));
    EXPECT_FALSE(Shown("Vehicle Controls"));
    EXPECT_TRUE(Shown(Hud("OnFoot")));
    EXPECT_TRUE(Shown(Hud("PauseBtn")));
    EXPECT_EQ(At(kHud)->GetComponent<minimap::MiniMap>()->target.get(), &At("PlayerCamera")->transform());
    EXPECT_NE(At(std::string(kPlayer) + "/TrafficSpawner"), nullptr) << "the traffic follows the player again";
    EXPECT_FALSE(engine::PointerEvents::IsPressed(21)) << "no finger left on the car's gas";

    // The limit of 4 s leaves 1.4 s beyond the expected 2.6 s. The frames of the wait go into the
    // tallies as well.
    ASSERT_TRUE(RunUntil(4, [&] {
        CheckFrame();
        return Shown(Hud("Panels/WinPanel"));
    })) << "the mission passes 2.6 s after its last chunk";
    EXPECT_EQ(At(Hud("Panels/WinPanel/MissionEnd"))->GetComponent<engine::Text>()->text, "Harbour run");

    // On foot again: the stick walks the player.
    const engine::Vector3 before = Player()->transform().position();
    engine::Input::SetAxis("Vertical", 1);
    for (int i = 0; i < 30; ++i) Frame();
    engine::Input::SetAxis("Vertical", 0);
    EXPECT_GT(glm::length(Player()->transform().position() - before), 0.5f);
    ExpectNoMixedFrames();
}

TEST_F(VehiclePathsFlow, ACarWithoutASeatCarriesThePlayerHiddenBesideItsDoorAndSaysSoOnce) {
    Load(Variant::NoSeat);
    ASSERT_TRUE(WalkToward("Goals/GetIn", 20,
                           [&] { return gc->vehicleStage() == gameController::VehicleStage::GettingIn; }));
    // Taken in the car's space as getting in begins, to be compared with the player's place once
    // vehicleCheck is set.
    const engine::Vector3 atDoor = Car()->transform().InverseTransformPoint(Player()->transform().position());
    ASSERT_TRUE(RunUntil(5, [&] { return gc->vehicleCheck; }));
    int said = 0;
    // Adds 1 for each matching line, so the expected 1 rules out both a missing message and a
    // repeated one.
    for (const auto& line : engine::Log::Lines()) said += line.text.find("has no child \"Seat\"") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(Player()->transform().parent(), &Car()->transform());
    engine::Vector3 moved = Car()->transform().InverseTransformPoint(Player()->transform().position()) - atDoor;
    moved.y = 0;  // it has stepped down off the stand marker to the ground, as it always did
    EXPECT_LT(glm::length(moved), 0.01f) << "it rides where it stood";
    EXPECT_EQ(DrawnParts(), 0) << "the car hides it";
    ExpectNoMixedFrames();
}

TEST_F(VehiclePathsFlow, VehicleOutOnFootOrUnderAParkedCarDoesNothing) {
    Load(Variant::ParkedInDropOff);
    // The mission waits at the drop-off from its first chunk, where the empty car is parked.
    ASSERT_TRUE(Shown("Goals/DropOff"));
    // First the parked car alone gets 60 frames in the volume while the player is still away; the
    // player's own entry is tried after that.
    for (int i = 0; i < 60; ++i) Frame();
    ASSERT_TRUE(WalkToward("Goals/DropOff", 20, [&] {
        const engine::Vector3 p = Player()->transform().position();
        // A square of 2 by 2 around (8.5, -8.5): x from 7.5 to 9.5 and z from -9.5 to -7.5. At z =
        // -8, for example, |-8 + 8.5| = 0.5 passes.
        return std::abs(p.x - 8.5f) < 1 && std::abs(p.z + 8.5f) < 1;
    })) << "the player walks into the volume";
    // Another 180 frames inside the volume, so that a late reaction would show in the checks
    // below.
    for (int i = 0; i < 3 * 60; ++i) Frame();
    EXPECT_EQ(Chunk(), 0) << "no vehicle, no stage passed";
    EXPECT_TRUE(Shown("Goals/DropOff"));
    EXPECT_EQ(gc->vehicleStage(), gameController::VehicleStage::OnFoot);
    EXPECT_FALSE(gc->vehicleCheck);
    EXPECT_FALSE(Player()->GetComponent<engine::Animator>()->GetBool("CloseDoor")) << "no get-out started";
    EXPECT_TRUE(Car()->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(Shown(Hud("Panels/WinPanel")));
    ExpectNoMixedFrames();
}

TEST_F(VehiclePathsFlow, ACarWithoutItsDoorPathLeavesThePlayerOnFootAtItsVolume) {
    Load(Variant::NoDoor);
    // Waits for the goal to disappear rather than for GettingIn, because the player is expected to
    // end on foot here.
    ASSERT_TRUE(WalkToward("Goals/GetIn", 20, [&] { return !Shown("Goals/GetIn"); }));
    for (int i = 0; i < 3 * 60; ++i) Frame();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "cannot be entered"));
    EXPECT_EQ(gc->vehicleStage(), gameController::VehicleStage::OnFoot);
    EXPECT_TRUE(Shown(Hud("OnFoot")));
    // Measured after the 180 frames of waiting, so only the steps made with the axis pushed count
    // towards the distance.
    const engine::Vector3 before = Player()->transform().position();
    engine::Input::SetAxis("Vertical", 1);
    for (int i = 0; i < 30; ++i) Frame();
    engine::Input::SetAxis("Vertical", 0);
    EXPECT_GT(glm::length(Player()->transform().position() - before), 0.5f) << "and it walks on";
    ExpectNoMixedFrames();
}

}  // namespace
}  // namespace vehicle_paths
