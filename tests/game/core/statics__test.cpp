// The run-time record: the values a launch starts from.
#include "game/core/statics_.h"

#include <gtest/gtest.h>

namespace {

TEST(StaticsTest, ALaunchStartsFromTheRecordsInitialValues) {
    statics_::music = false;
    statics_::sound = false;
    statics_::AUTO_FIRE = true;
    statics_::scene_number_gamePlay = 3;
    statics_::_currentWeaponDamage = 9;
    statics_::_currentWeaponStaminaCost = 7;
    statics_::playerlastPosition = {1, 2, 3};
    statics_::playerlastRotation = engine::Quaternion{1, 0, 0, 0};
    statics_::playGameBoolz = true;
    statics_::bd_mainMenuFirst = true;

    statics_::ResetToLaunchValues();
    EXPECT_FALSE(statics_::currentPlayer);
    EXPECT_EQ(statics_::scene_number_gamePlay, 1);
    EXPECT_TRUE(statics_::music);
    EXPECT_TRUE(statics_::sound);
    EXPECT_FALSE(statics_::AUTO_FIRE);
    EXPECT_EQ(statics_::_currentWeaponDamage, 4);
    EXPECT_EQ(statics_::_currentWeaponStaminaCost, 1);
    EXPECT_EQ(statics_::playerlastPosition, engine::Vector3(0, 0, 0));
    const engine::Quaternion q = statics_::playerlastRotation;
    EXPECT_EQ(q.x, 0);
    EXPECT_EQ(q.y, 0);
    EXPECT_EQ(q.z, 0);
    EXPECT_EQ(q.w, 0);
    EXPECT_FALSE(statics_::playGameBoolz);
    EXPECT_FALSE(statics_::bd_mainMenuFirst);
}

}  // namespace
