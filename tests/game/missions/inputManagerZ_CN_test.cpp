// The on-screen controls through the bridge's input: strength and stamina growing with the
// player's own attacks and sprints, the lock-on button at most once per 0.5 s, a stat at the
// 32-bit limit.
#include "game/missions/inputManagerZ_CN.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "packages/character/ThirdPersonController.h"
#include "player_parts_scene.h"

namespace missions_test {
namespace {

using engine::PlayerPrefs;

// The controls are worked with pointer events at their place on the screen, so a test passes
// through the same buttons as a real touch before it reaches the stats.
class InputTest : public PlayerPartsScene {
protected:
    // A finger held on the on-screen control at `path`.
    void Hold(const std::string& path, int finger) {
        // The press is sent once and lasts until Lift is called with the same finger number.
        // Different numbers keep two presses apart, as when Attack and Sprint are held together.
        const engine::Rect r = engine::RectTransform::FrameOf(*At(path)).screen();
        engine::PointerEvents::Down(finger, r.center());
    }
    void Lift(const std::string& path, int finger) {
        const engine::Rect r = engine::RectTransform::FrameOf(*At(path)).screen();
        engine::PointerEvents::Up(finger, r.center());
    }
    inputManagerZ_CN* input() { return Get<inputManagerZ_CN>(kPlayer); }
    // A stat that was never stored reads as 0, the same as one stored as 0.
    static int Stat(const char* key) { return PlayerPrefs::GetInt(key, 0); }
};

TEST_F(InputTest, StrengthGrowsAtTwentyFiveAcceptedAttacksThenFortyFiveMore) {
    ASSERT_EQ(Stat(inputManagerZ_CN::kStrengthKey), 0);
    Hold(Hud("OnFoot/Attack"), 1);
    int highest = 0;
    // The loop stops in the frame in which the stat changes, and the frame limit ends it if that
    // never happens. The counter is read after each frame, so the 25th attack is seen as 0 again
    // and the highest value is 24.
    for (int i = 0; i < 60 * 120 && Stat(inputManagerZ_CN::kStrengthKey) == 0; ++i) {
        world->Frame(kFrame);
        highest = std::max(highest, input()->strengthCounter());
    }
    ASSERT_EQ(Stat(inputManagerZ_CN::kStrengthKey), 1);
    EXPECT_EQ(highest, 24) << "the 25th attack raises strength";
    EXPECT_EQ(input()->strengthCounter(), 0);
    // The maximum starts over so that the first stage cannot leak into the second. That stage
    // counts from zero again: 45 further attacks, 70 in all.
    highest = 0;
    for (int i = 0; i < 60 * 240 && Stat(inputManagerZ_CN::kStrengthKey) == 1; ++i) {
        world->Frame(kFrame);
        highest = std::max(highest, input()->strengthCounter());
    }
    EXPECT_EQ(Stat(inputManagerZ_CN::kStrengthKey), 2);
    EXPECT_EQ(highest, 44) << "strength 1 needs 45 attacks";
    Lift(Hud("OnFoot/Attack"), 1);
}

TEST_F(InputTest, SixtyFramesOfSprintRaiseStaminaTwoToThree) {
    PlayerPrefs::SetInt(inputManagerZ_CN::kStaminaKey, 2);
    engine::Log::Clear();
    Hold(Hud("OnFoot/Sprint"), 1);
    EXPECT_TRUE(inputManagerZ_CN::bSprint) << "the sprint button's down event";
    EXPECT_TRUE(engine::Log::Contains("Player (inputManagerZ_CN)    down!"));
    // The 59 frames stop one short of the rise, which shows that the stat does not change early;
    // the next frame is the 60th.
    for (int i = 0; i < 59; ++i) world->Frame(kFrame);
    EXPECT_EQ(Stat(inputManagerZ_CN::kStaminaKey), 2);
    EXPECT_EQ(input()->staminaCounter(), 59);
    world->Frame(kFrame);
    EXPECT_EQ(Stat(inputManagerZ_CN::kStaminaKey), 3);
    EXPECT_EQ(input()->staminaCounter(), 0);
    Lift(Hud("OnFoot/Sprint"), 1);
    EXPECT_FALSE(inputManagerZ_CN::bSprint);
    const int counted = input()->staminaCounter();
    Run(1);
    EXPECT_EQ(input()->staminaCounter(), counted) << "no sprint, nothing counted";
}

TEST_F(InputTest, HoldingLockTogglesTheLockOnceEveryHalfSecondAtMost) {
    auto* motor = Get<character::ThirdPersonController>(kPlayer);
    ASSERT_FALSE(motor->lockOnTarget);
    Hold(Hud("OnFoot/Lock"), 1);
    std::vector<float> toggles;
    // This is the lock state last seen, false as asserted above. A toggle is recorded in the frame
    // where the motor's state first differs from it.
    bool locked = false;
    for (int i = 0; i < 120; ++i) {
        world->Frame(kFrame);
        if (static_cast<bool>(motor->lockOnTarget) != locked) {
            locked = !locked;
            toggles.push_back(engine::Time::time());
        }
    }
    Lift(Hud("OnFoot/Lock"), 1);
    ASSERT_GE(toggles.size(), 4u);
    EXPECT_LE(toggles.size(), 5u);
    for (size_t i = 1; i < toggles.size(); ++i) EXPECT_GE(toggles[i] - toggles[i - 1], 0.5f - 1e-3f) << i;
    // The lock starts off, so an odd number of toggles ends locked on the dummy and an even number
    // ends with no target: 5 gives the dummy, 4 gives null.
    EXPECT_EQ(motor->lockOnTarget.get(), toggles.size() % 2 ? &At("Dummy")->transform() : nullptr);
}

TEST_F(InputTest, AStatAtTheThirtyTwoBitLimitStaysThereAndPlayGoesOn) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // One more on top of this value would overflow a signed 32-bit integer, so the stat has to
    // stay put when its counter would raise it.
    PlayerPrefs::SetInt(inputManagerZ_CN::kStrengthKey, kMax);
    PlayerPrefs::SetInt(inputManagerZ_CN::kStaminaKey, kMax);
    Hold(Hud("OnFoot/Attack"), 1);
    Hold(Hud("OnFoot/Sprint"), 2);
    Run(10);
    EXPECT_EQ(Stat(inputManagerZ_CN::kStrengthKey), kMax);
    EXPECT_EQ(Stat(inputManagerZ_CN::kStaminaKey), kMax);
    EXPECT_GT(input()->strengthCounter(), 0);
    // Over 500 frames counted in one run show that sprinting is still tracked and that the counter
    // is not reset while the stat is at its limit.
    EXPECT_GT(input()->staminaCounter(), 500);
}

TEST_F(InputTest, ANegativeStatIsReportedAndCountsFromZero) {
    PlayerPrefs::SetInt(inputManagerZ_CN::kStaminaKey, -40);
    Hold(Hud("OnFoot/Sprint"), 1);
    world->Frame(kFrame);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "cpe_stamina was -40 in the store"));
    EXPECT_EQ(Stat(inputManagerZ_CN::kStaminaKey), 0);
    // The frame above already counted as the first, so 21 more make 22. The count thus starts from
    // stamina 0 and not from the stored -40.
    for (int i = 0; i < 21; ++i) world->Frame(kFrame);
    EXPECT_EQ(Stat(inputManagerZ_CN::kStaminaKey), 1) << "22 frames raise stamina 0";
    Lift(Hud("OnFoot/Sprint"), 1);
}

}  // namespace
}  // namespace missions_test
