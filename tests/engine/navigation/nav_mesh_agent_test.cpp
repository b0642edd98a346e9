// Navigation agents walking on a Recast mesh of real static colliders, in scaled time: speed,
// stopping distance, stop and resume, turning, a path around a wall, two agents passing in a
// corridor, destinations off the mesh, an empty scene, and scene data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

using namespace engine;

// Builds small scenes of colliders, sends agents through them frame by frame and compares where
// they end up with distances worked out by hand. The colliders are in place before the first
// SetDestination, because that call already needs a mesh to plan on, with no frame run before it.
// At 0.05 s a frame, 20 frames make one second, so an agent at full speed covers speed * time
// scale * frames / 20 metres. The cache folder, the log and the time scale are static state that
// outlives a test, which is why they are reset around the walks.
constexpr float kFrame = 0.05f;

// The position is the middle of the box, so a block 1 high whose top should lie at y = 0 goes to y
// = -0.5. It gets no Rigidbody, which is what makes its collider static geometry for the mesh. The
// object is returned so that a caller can still turn it.
GameObject* Block(World& w, const std::string& name, Vector3 center, Vector3 size) {
    GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(center);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
}

// Ground and cache folder for the tests that need a floor. The log is cleared at the start, so a
// search in it finds only what this test caused.
class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavMesh::SetCacheFolder(cache.Path());
        Log::Clear();
        Block(world, "Ground", {0, -0.5f, 0}, {40, 1, 40});  // top at y = 0, from -20 to 20
    }
    // The folder is a static setting and would otherwise still apply to the tests that run after
    // this one.
    void TearDown() override { NavMesh::SetCacheFolder({}); }
    // The reference points into an object that the world owns: it is good until that object is
    // destroyed. Speed, radius and turning stay at their defaults unless the test sets them.
    NavMeshAgent& MakeAgent(Vector3 at, const std::string& name = "Runner") {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->acceleration = 1000;  // at full speed at once, so distances read plainly
        return *agent;
    }
    // Declared before the world, so the world is destroyed first and the folder outlives it.
    platform_test::TempFolder cache;
    World world;
};

// The distance left is not a column, since it follows from x: standing at -8 on the way to 10
// leaves 18.
struct WalkCase {
    const char* what;
    float speed;
    float timeScale;
    float stoppingDistance;
    int frames;
    float x;          // where it stands after the frames (it starts at -10, walking to 10)
    float velocityX;  // velocity of the last step
};

TEST_F(NavMeshAgentTest, WalksToItsDestinationAtItsSpeedInScaledTime) {
    // The first row walks 1 s at 2 m/s, from -10 to -8. At half time scale it gets only 1 m, yet
    // its velocity still reads 2, as it is measured in scaled time. The last two rows have 6 s at
    // 4 m/s, 24 m for a way of 20, so they show that it stays put after arriving; a stopping
    // distance of 1.5 ends the walk at 10 - 1.5 = 8.5.
    const WalkCase cases[] = {
        {"one second at 2", 2, 1, 0, 20, -8, 2},
        {"half time scale", 2, 0.5f, 0, 20, -9, 2},
        {"time scale 0 stands", 2, 0, 0, 20, -10, 0},
        {"arrives and stands", 4, 1, 0, 120, 10, 0},
        {"stands at its stopping distance", 4, 1, 1.5f, 120, 8.5f, 0},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshAgent& agent = MakeAgent({-10, 0, 0});
        agent.speed = c.speed;
        agent.stoppingDistance = c.stoppingDistance;
        ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
        Time::SetTimeScale(c.timeScale);
        world.RunFrames(c.frames, kFrame);
        // Back to 1 before any check and before the next row, since the scale is global and would
        // slow whatever runs next.
        Time::SetTimeScale(1);
        const Vector3 p = agent.transform().position();
        EXPECT_NEAR(p.x, c.x, 0.06f);
        EXPECT_NEAR(p.y, 0, 0.15f) << "on the ground's top";
        EXPECT_NEAR(p.z, 0, 0.05f);
        EXPECT_NEAR(agent.remainingDistance(), 10 - c.x, 0.1f);
        EXPECT_NEAR(agent.velocity().x, c.velocityX, 0.05f);
        Destroy(&agent.gameObject());
        // A frame of no length lets the world deal with the destroyed agent without moving
        // anything, before the next row puts a new one on the same spot.
        world.Frame(0);
    }
}

TEST_F(NavMeshAgentTest, StopsAndResumesTowardTheSameDestination) {
    NavMeshAgent& agent = MakeAgent({0, 0, -10});
    agent.speed = 1;
    ASSERT_TRUE(agent.SetDestination({0, 0, 10}));
    world.RunFrames(20, kFrame);
    EXPECT_NEAR(agent.transform().position().z, -9, 0.05f);

    // Stopping keeps the destination and the path: after another second it still stands at -9 with
    // 10 - (-9) = 19 m to go, and only the velocity drops to zero.
    agent.isStopped = true;
    world.RunFrames(20, kFrame);
    EXPECT_NEAR(agent.transform().position().z, -9, 0.05f);
    EXPECT_EQ(agent.velocity(), Vector3(0, 0, 0));
    EXPECT_NEAR(agent.destination().z, 10, 0.05f);
    EXPECT_NEAR(agent.remainingDistance(), 19, 0.1f);

    agent.isStopped = false;
    agent.speed = 2;  // a new speed counts at once
    world.RunFrames(20, kFrame);
    EXPECT_NEAR(agent.transform().position().z, -7, 0.1f);

    // The point lies on the very edge of the ground, 13 m away, but one second at 2 m/s covers
    // only 2 of them, from -7 back to -9, so just the direction matters here.
    ASSERT_TRUE(agent.SetDestination({0, 0, -20}));  // a new destination turns it round
    world.RunFrames(20, kFrame);
    EXPECT_NEAR(agent.transform().position().z, -9, 0.1f);

    // Unlike isStopped this drops the destination, so the distance left reads exactly 0 instead of
    // what remained of the way.
    agent.ResetPath();
    world.RunFrames(20, kFrame);
    EXPECT_NEAR(agent.transform().position().z, -9, 0.1f);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, TurnsToFaceWhereItWalks) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    agent.speed = 0.5f;
    agent.angularSpeed = 90;
    ASSERT_TRUE(agent.SetDestination({-10, 3, 0}));  // to the left and above the mesh: it turns about the vertical only
    world.RunFrames(10, kFrame);                      // 45 of the 90 degrees
    // It starts at yaw 0, facing +z, and -x is yaw 270. The shorter turn goes down through 360, so
    // half a second at 90 degrees a second gives 360 - 45 = 315.
    EXPECT_NEAR(agent.transform().eulerAngles().y, 315, 1);
    // The other 45 degrees need half a second; these frames give a whole one, so the turn must
    // have ended and not swung past.
    world.RunFrames(20, kFrame);
    const Vector3 forward = agent.transform().forward();
    EXPECT_NEAR(forward.x, -1, 1e-3);
    EXPECT_NEAR(forward.y, 0, 1e-3);
    EXPECT_NEAR(forward.z, 0, 1e-2);
}

TEST_F(NavMeshAgentTest, ADisabledAgentNeitherTakesDestinationsNorWalks) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    agent.SetEnabled(false);
    // Cleared so that the warning can only come from the refused call below.
    Log::Clear();
    EXPECT_FALSE(agent.SetDestination({-5, 0, 0}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "SetDestination needs an enabled agent"));
    world.RunFrames(10, kFrame);
    EXPECT_EQ(agent.transform().position(), Vector3(0, 0, 0));
    agent.SetEnabled(true);
    world.RunFrames(20, kFrame);
    // One second at the default 3.5 m/s toward +x: the refused destination at -5 did not replace
    // the one at 5.
    EXPECT_NEAR(agent.transform().position().x, 3.5f, 0.1f);  // the destination it had, at the default speed
}

TEST_F(NavMeshAgentTest, WalksAroundAWallInItsWay) {
    // A wall across the straight line, from z = -6 to 6: the way round is past one of its ends.
    Block(world, "Wall", {0, 1, 0}, {1, 2, 12});
    NavMeshAgent& agent = MakeAgent({-6, 0, 0});
    agent.speed = 4;
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    float widest = 0;
    // Ten seconds at 4 m/s are 40 m, about twice the way round the wall of some 18 m. Every frame
    // is checked, because the end position alone would not show a cut through the wall.
    for (int i = 0; i < 200; ++i) {
        world.Frame(kFrame);
        const Vector3 p = agent.transform().position();
        widest = std::max(widest, std::abs(p.z));
        // The wall's half sizes are 0.5 and 6; the 0.45 added to both keeps the agent's body, not
        // just its centre, clear of the faces.
        ASSERT_FALSE(std::abs(p.x) < 0.5f + 0.45f && std::abs(p.z) < 6 + 0.45f) << "inside the wall at frame " << i;
    }
    EXPECT_GT(widest, 6.4f) << "it went round the end of the wall";
    EXPECT_NEAR(agent.transform().position().x, 6, 0.05f);
    EXPECT_NEAR(agent.transform().position().z, 0, 0.05f);
    EXPECT_LT(agent.remainingDistance(), 0.05f);
}

// Two boulders of radius 2 on the line x = -z, with walls going on from them along it, leave a
// narrow way through between them at the origin. Their true round shapes leave it open; boxes
// round them (what the mesh used to be made of) close it, so only the round ones let the agent
// from one side to the other.
TEST_F(NavMeshAgentTest, RoundCollidersLeaveTheWayThatTheirBoxesWouldClose) {
    enum class Kind { Sphere, Capsule, MeshSphere, Box };
    struct Case {
        const char* what;
        Kind kind;
        bool through;
    };
    const Case table[] = {{"sphere colliders", Kind::Sphere, true},
                          {"upright capsules", Kind::Capsule, true},
                          {"mesh colliders on sphere meshes", Kind::MeshSphere, true},
                          {"their bounding boxes", Kind::Box, false}};
    for (const Case& c : table) {
        // A world for each row, with its own ground: the fixture's ground belongs to another world
        // and is not among the 5 colliders counted below.
        World w;
        Block(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        // The centres are 2 * 2.2 * 1.414 = 6.2 m apart, which leaves 2.2 m between two round
        // shapes of radius 2. The boxes reach to (-0.2, 0.2) and (0.2, -0.2), so only about 0.57 m
        // stays open between their corners.
        const float d = 2.2f;
        for (const Vector3 at : {Vector3{-d, 2, d}, Vector3{d, 2, -d}}) {
            GameObject* boulder = w.CreateObject("Boulder");
            boulder->transform().SetPosition(at);
            switch (c.kind) {
                case Kind::Sphere: boulder->AddComponent<SphereCollider>()->radius = 2; break;
                case Kind::Capsule: {
                    auto* capsule = boulder->AddComponent<CapsuleCollider>();
                    capsule->radius = 2;
                    capsule->height = 6;
                    break;
                }
                case Kind::MeshSphere: {
                    auto* mesh = boulder->AddComponent<MeshRenderer>();
                    mesh->shape = PrimitiveType::Sphere;
                    // The size is the full width, so 4 gives the same radius of 2 as the other
                    // round shapes.
                    mesh->size = {4, 4, 4};
                    boulder->AddComponent<MeshCollider>();
                    break;
                }
                case Kind::Box: boulder->AddComponent<BoxCollider>()->size = {4, 4, 4}; break;
            }
            // The wall goes on outward from the boulder's centre along x = -z.
            const Vector3 out = glm::normalize(Vector3{at.x, 0, at.z});
            // Its centre lies 15 m out, half its length, so the inner end sits in the boulder's
            // centre and leaves no gap there. The outer end is about 33 m from the origin, past
            // the ground's corner at 28.3, so there is no way round it either.
            GameObject* wall = Block(w, "Wall", Vector3{at.x, 1.5f, at.z} + out * 15.0f, {1, 3, 30});
            wall->transform().SetRotation(FromEuler({0, -45, 0}));
        }
        GameObject* o = w.CreateObject("Runner");
        o->transform().SetPosition({-5, 0, -5});
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 5;
        agent->acceleration = 1000;
        agent->SetDestination({5, 0, 5});
        float nearest = 1e9f;
        for (int i = 0; i < 200; ++i) {
            w.Frame(kFrame);
            nearest = std::min(nearest, glm::length(o->transform().position()));
        }
        const float left = glm::length(o->transform().position() - Vector3{5, 0, 5});
        if (c.through) {
            EXPECT_LT(left, 0.2f) << c.what;  // where Detour counts it arrived
            EXPECT_LT(nearest, 0.5f) << c.what << ": by way of the gap at the origin";
        } else {
            // The closed line x = -z passes the goal at 7.07 m, so an agent held on the near side
            // stays farther away than 5.
            EXPECT_GT(left, 5.0f) << c.what << ": no way through";
        }
        // The ground, two boulders and two walls.
        EXPECT_EQ(NavMesh::lastBuild().colliders, 5u) << c.what;
    }
}

TEST_F(NavMeshAgentTest, TwoAgentsMeetingInACorridorPassEachOther) {
    // A corridor 3 wide (walls at z = +-2, 1 thick) along x; the agents come from either end.
    Block(world, "North", {0, 1, 2}, {30, 2, 1});
    Block(world, "South", {0, 1, -2}, {30, 2, 1});
    NavMeshAgent& a = MakeAgent({-10, 0, 0}, "A");
    NavMeshAgent& b = MakeAgent({10, 0, 0}, "B");
    for (NavMeshAgent* agent : {&a, &b}) {
        agent->speed = 3;
        agent->radius = 0.4f;
        // Gentler than the 1000 of MakeAgent, so the two change course gradually as they meet.
        // They start head-on at z = 0: without avoidance the distance between them would shrink to
        // almost nothing.
        agent->acceleration = 8;
    }
    ASSERT_TRUE(a.SetDestination({10, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-10, 0, 0}));
    float closest = 100;
    // 15 s at 3 m/s are 45 m for a way of 20, which leaves time for slowing down and stepping
    // aside.
    for (int i = 0; i < 300; ++i) {
        world.Frame(kFrame);
        closest = std::min(closest, glm::length(a.transform().position() - b.transform().position()));
    }
    EXPECT_GT(closest, 0.7f) << "they kept (nearly) their two radii apart";
    EXPECT_NEAR(a.transform().position().x, 10, 0.1f);
    EXPECT_NEAR(b.transform().position().x, -10, 0.1f);
}

TEST_F(NavMeshAgentTest, ADestinationOffTheMeshIsSnappedAndOneFarFromItRefused) {
    NavMeshAgent& agent = MakeAgent({0, 0, 0});
    agent.speed = 5;
    ASSERT_TRUE(agent.SetDestination({0, 0, 25}));  // 5 past the ground's edge
    EXPECT_GT(agent.destination().z, 18.5f);
    EXPECT_LT(agent.destination().z, 20.0f) << "on the mesh, inside the edge by about the agent radius";
    world.RunFrames(100, kFrame);
    EXPECT_NEAR(agent.transform().position().z, agent.destination().z, 0.05f);

    const Vector3 before = agent.destination();
    Log::Clear();
    EXPECT_FALSE(agent.SetDestination({0, 0, 200}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no navigation mesh near the destination"));
    EXPECT_FALSE(agent.SetDestination({std::nanf(""), 0, 0}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "SetDestination needs a finite point"));
    EXPECT_EQ(agent.destination(), before) << "a refused destination changes nothing";

    NavMeshHit hit;
    // From 5 up and 10 past the edge the mesh is over 11 m away: a reach of 20 finds it, a reach
    // of 5 does not.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 5, 30}, hit, 20));
    EXPECT_NEAR(hit.position.x, 3, 0.2f);
    EXPECT_GT(hit.position.z, 18.5f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 30}, hit, 5));
}

// Uses no fixture, since that would put a ground into the scene; so it sets and resets the cache
// folder itself.
TEST(NavMeshEmpty, ASceneWithNoStaticCollidersHasAnEmptyMeshAndAgentsStand) {
    platform_test::TempFolder cache;
    NavMesh::SetCacheFolder(cache.Path());
    World world;
    Log::Clear();
    GameObject* crate = world.CreateObject("Crate");  // a body's collider is not static geometry
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    crate->AddComponent<BoxCollider>()->size = {40, 1, 40};
    auto* agent = world.CreateObject("Runner")->AddComponent<NavMeshAgent>();
    world.RunFrames(10, kFrame);
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    world.RunFrames(10, kFrame);
    EXPECT_EQ(agent->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
    // The mesh is wanted over 20 frames and by SetDestination, yet the message comes once and does
    // not flood the log.
    EXPECT_EQ(Log::Count("the navigation mesh is empty (the scene has no static colliders)"), 1u);
    EXPECT_TRUE(NavMesh::lastBuild().empty);
    NavMesh::SetCacheFolder({});
}

TEST_F(NavMeshAgentTest, SettingsLoadFromSceneData) {
    const char* scene = R"({"name": "nav", "objects": [{"name": "Rival", "position": [1, 0, 1],
        "components": [{"type": "NavMeshAgent", "fields": {"speed": 6, "stoppingDistance": 0.5, "isStopped": true,
                                                            "radius": 0.3, "baseOffset": 1}}]}]})";
    ASSERT_EQ(SceneManager::LoadSceneFromText(scene, "nav.json"), std::nullopt);
    auto* agent = FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 6.0f);
    EXPECT_EQ(agent->stoppingDistance, 0.5f);
    EXPECT_EQ(agent->radius, 0.3f);
    EXPECT_EQ(agent->baseOffset, 1.0f);
    EXPECT_TRUE(agent->isStopped);
    // Loading returns an error text, or nullopt when it went well. A string in a number field has
    // to fail the load rather than leave the speed at some default.
    auto error = SceneManager::LoadSceneFromText(
        R"({"name": "nav", "objects": [{"name": "R", "components": [{"type": "NavMeshAgent", "fields": {"speed": "fast"}}]}]})",
        "bad_nav.json");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("expected a number"), std::string::npos) << *error;
}

}  // namespace
