// The run-time record: what its values do. They outlive a reload of the main scene (that is how
// the scene flow carries its choices), and the launch placement is a rotation a transform can use.
#include "game/core/statics_.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "tests/game/core/temp_store.h"

namespace {

TEST(StaticsTest, ValuesSetDuringPlaySurviveReloadsOfTheMainScene) {
    game_test::TempStore store;
    statics_::ResetToLaunchValues();
    engine::World world;
    ASSERT_TRUE(engine::SceneManager::LoadBuildList());
    ASSERT_EQ(engine::SceneManager::LoadSceneNow(1), std::nullopt);
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);

    // What the player changed: the switches, the shop's weapon ratings, where the player stood.
    statics_::music = false;
    statics_::sound = false;
    statics_::AUTO_FIRE = true;
    statics_::_currentWeaponDamage = 9;
    statics_::_currentWeaponStaminaCost = 7;
    statics_::playerlastPosition = {4, 0, -2};
    for (int reload = 0; reload < 2; ++reload) {
        SCOPED_TRACE(reload);
        engine::SceneManager::LoadScene(1);
        for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
        EXPECT_FALSE(statics_::music);
        EXPECT_FALSE(statics_::sound);
        EXPECT_TRUE(statics_::AUTO_FIRE);
        EXPECT_EQ(statics_::_currentWeaponDamage, 9);
        EXPECT_EQ(statics_::_currentWeaponStaminaCost, 7);
        EXPECT_EQ(statics_::playerlastPosition, engine::Vector3(4, 0, -2));
    }
    // A new launch starts from the record's first values again.
    statics_::ResetToLaunchValues();
    EXPECT_TRUE(statics_::music);
    EXPECT_EQ(statics_::_currentWeaponDamage, 4);
}

TEST(StaticsTest, TheLaunchPlacementIsAUsableRotation) {
    statics_::ResetToLaunchValues();
    engine::World world;
    ASSERT_FALSE(engine::SceneManager::LoadSceneFromText(R"({"objects": [{"name": "Parent", "rotation": [0, 90, 0],
        "children": [{"name": "Player"}]}, {"name": "Alone"}]})", "placement.json"));
    // The record starts with all four components 0; given to a player, that must read as no
    // rotation, not as NaN spreading into every position and direction below it.
    for (const char* path : {"Alone", "Parent/Player"}) {
        SCOPED_TRACE(path);
        engine::Transform& t = world.ObjectAtPath(path)->transform();
        t.SetPosition(statics_::playerlastPosition);
        t.SetRotation(statics_::playerlastRotation);
        const engine::Vector3 forward = t.forward();
        EXPECT_TRUE(std::isfinite(forward.x) && std::isfinite(forward.y) && std::isfinite(forward.z));
        EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
        EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
        t.SetLocalRotation(statics_::playerlastRotation);
        EXPECT_NEAR(glm::length(t.localRotation()), 1.0f, 1e-5f);
        EXPECT_TRUE(std::isfinite(t.TransformPoint({1, 2, 3}).x));
    }
}

}  // namespace
