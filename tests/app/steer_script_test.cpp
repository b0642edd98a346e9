// The scripted "steer" action on the shipped town scene: it pushes only the stick's axes, toward
// the target as seen from the camera, until the steered object is within reach; bad actions are
// refused when the script is read.
#include <gtest/gtest.h>

#include <string>

#include "app/script.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {

TEST(SteerScript, PushesTheStickUntilWithinReach) {
    engine::World world;
    engine::Input::Reset();
    ASSERT_TRUE(engine::SceneManager::LoadBuildList());
    int town = -1;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::ScenePath(i) == "scenes/town.json") town = i;
    ASSERT_GE(town, 0);
    ASSERT_EQ(engine::SceneManager::LoadSceneNow(town), std::nullopt);
    std::string error;
    // The crate in front of the player: a short, straight walk.
    auto script = hallpass::app::Script::Parse(R"([{"at": 0.2, "steer": "Town/Crate", "by": "Player", "within": 1.5, "for": 10}])",
                                               "steer.json", error);
    ASSERT_TRUE(script) << error;
    bool pushed = false;
    for (long f = 0; f < 60 * 12 && !script->done(); ++f) {
        script->ApplyDue(world.clock().realtimeSinceStartup, f, ::testing::TempDir());
        pushed = pushed || engine::Input::GetAxis("Vertical") > 0.5f;
        world.Frame(1.0f / 60.0f);
    }
    EXPECT_TRUE(script->done());
    EXPECT_TRUE(pushed);
    engine::GameObject* player = world.ObjectAtPath("Player");
    engine::GameObject* crate = world.ObjectAtPath("Town/Crate");
    engine::Vector3 d = crate->transform().position() - player->transform().position();
    d.y = 0;
    EXPECT_LE(glm::length(d), 1.6f);
    EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f) << "let go once there";
    EXPECT_EQ(engine::Input::GetAxis("Vertical"), 0.0f);
    engine::Input::Reset();
}

TEST(SteerScript, BadStepsAreRefusedWhenRead) {
    struct Case {
        const char* text;
        const char* says;
    } table[] = {
        {R"([{"at": 1, "steer": "Enemy"}])", "\"steer\" needs \"by\""},
        {R"([{"at": 1, "steer": 3, "by": "Player"}])", "\"steer\" takes a name"},
        {R"([{"at": 1, "steer": "Enemy", "by": "Player", "within": -1}])", "\"within\" is a distance"},
        {R"([{"at": 1, "steer": "Enemy", "by": "Player", "for": "long"}])", "\"for\" is seconds"},
    };
    for (const auto& c : table) {
        std::string error;
        EXPECT_FALSE(hallpass::app::Script::Parse(c.text, "s.json", error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
