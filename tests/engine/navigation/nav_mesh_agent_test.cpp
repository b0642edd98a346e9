// The navigation agent walking its object straight to a destination, in scaled time.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.1f;

class NavMeshAgentTest : public ::testing::Test {
protected:
    NavMeshAgent& MakeAgent() {
        GameObject* o = world.CreateObject("Runner");
        return *o->AddComponent<NavMeshAgent>();
    }
    World world;
};

struct WalkCase {
    const char* what;
    float speed;
    float timeScale;
    float stoppingDistance;
    int frames;
    float x;          // where it stands after the frames
    float velocityX;  // velocity of the last step
};

TEST_F(NavMeshAgentTest, WalksToItsDestinationAtItsSpeedInScaledTime) {
    const WalkCase cases[] = {
        {"one second at 2", 2, 1, 0, 10, 2, 2},
        {"half time scale", 2, 0.5f, 0, 10, 1, 2},
        {"time scale 0 stands", 2, 0, 0, 10, 0, 0},
        {"arrives and stands", 4, 1, 0, 40, 10, 0},
        {"the last step is short", 3, 1, 0, 34, 10, 1},  // 9.9 after 33 frames, 0.1 left in 0.1 s
        {"stands at its stopping distance", 4, 1, 1.5f, 40, 8.5f, 0},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent& agent = MakeAgent();
        agent.speed = c.speed;
        agent.stoppingDistance = c.stoppingDistance;
        ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
        Time::SetTimeScale(c.timeScale);
        world.RunFrames(c.frames, kFrame);
        Time::SetTimeScale(1);
        const Vector3 p = agent.transform().position();
        EXPECT_NEAR(p.x, c.x, 1e-4);
        EXPECT_NEAR(p.y, 0, 1e-6);
        EXPECT_NEAR(p.z, 0, 1e-6);
        EXPECT_NEAR(agent.remainingDistance(), 10 - c.x, 1e-4);
        EXPECT_NEAR(agent.velocity().x, c.velocityX, 1e-3);
        Destroy(&agent.gameObject());
        world.Frame(0);
    }
}

TEST_F(NavMeshAgentTest, StopsAndResumesTowardTheSameDestination) {
    NavMeshAgent& agent = MakeAgent();
    agent.speed = 1;
    agent.SetDestination({0, 0, 5});
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(agent.transform().position().z, 1, 1e-4);

    agent.isStopped = true;
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(agent.transform().position().z, 1, 1e-4);
    EXPECT_EQ(agent.velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(agent.destination(), Vector3(0, 0, 5));
    EXPECT_NEAR(agent.remainingDistance(), 4, 1e-4);

    agent.isStopped = false;
    agent.speed = 2;  // a new speed counts at once
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(agent.transform().position().z, 3, 1e-4);

    agent.SetDestination({0, 0, 0});  // a new destination turns it round
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(agent.transform().position().z, 1, 1e-4);

    agent.ResetPath();
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(agent.transform().position().z, 1, 1e-4);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, TurnsToFaceWhereItWalks) {
    NavMeshAgent& agent = MakeAgent();
    agent.speed = 0.5f;
    agent.angularSpeed = 90;
    agent.SetDestination({-10, 3, 0});  // to the left and above: it turns about the vertical only
    world.RunFrames(5, kFrame);          // 45 of the 90 degrees
    EXPECT_NEAR(agent.transform().eulerAngles().y, 315, 0.01);
    world.RunFrames(10, kFrame);
    const Vector3 forward = agent.transform().forward();
    EXPECT_NEAR(forward.x, -1, 1e-4);
    EXPECT_NEAR(forward.y, 0, 1e-4);
    EXPECT_NEAR(forward.z, 0, 1e-4);
}

TEST_F(NavMeshAgentTest, ADisabledAgentNeitherTakesDestinationsNorWalks) {
    NavMeshAgent& agent = MakeAgent();
    agent.SetDestination({5, 0, 0});
    agent.SetEnabled(false);
    Log::Clear();
    EXPECT_FALSE(agent.SetDestination({-5, 0, 0}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "SetDestination needs an enabled agent"));
    world.RunFrames(10, kFrame);
    EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 0));
    agent.SetEnabled(true);
    world.RunFrames(10, kFrame);
    EXPECT_NEAR(agent.transform().position().x, 3.5f, 1e-4);  // the destination it had, at the default speed
}

TEST_F(NavMeshAgentTest, SettingsLoadFromSceneData) {
    const char* scene = R"({"name": "nav", "objects": [{"name": "Rival", "position": [1, 0, 1],
        "components": [{"type": "NavMeshAgent", "fields": {"speed": 6, "stoppingDistance": 0.5, "isStopped": true}}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "nav.json"), std::nullopt);
    auto* agent = FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 6.0f);
    EXPECT_EQ(agent->stoppingDistance, 0.5f);
    EXPECT_TRUE(agent->isStopped);
    auto error = SceneManager::LoadSceneFromText(
        R"({"name": "nav", "objects": [{"name": "R", "components": [{"type": "NavMeshAgent", "fields": {"speed": "fast"}}]}]})",
        "bad_nav.json");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("expected a number"), std::string::npos) << *error;
}

}  // namespace
