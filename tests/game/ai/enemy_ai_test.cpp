// The wandering enemy and its helpers on small scenes: facing and walking toward the defended
// object, the attack distance, the spawn gate, the walking speed, random sounds, the laser line.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/renderers.h"
#include "game/ai/AnimationAudio.h"
#include "game/ai/EnableParentMovement.h"
#include "game/ai/EnemyAI.h"

using nlohmann::json;

namespace {

// Drives the wandering enemy, its spawn gate, walking animation, animation sounds, laser sight and
// follow camera through small scenes written as JSON. Each test loads its objects into the
// fixture's world, steps it with frames of chosen length, then reads back transforms, animator
// parameters, the log or the audio log. An enemy stands still until SpawnComplete is called on it
// or EnableMovement on its Spawn child, so tests that expect walking make one of those calls
// first. The shared animator declares just the two parameters read here, attacking and speed.
const json kAnimator = {{"type", "Animator"},
                        {"fields",
                         {{"controller",
                           {{"parameters", {{{"name", "attacking"}, {"type", "bool"}}, {{"name", "speed"}, {"type", "float"}}}},
                            {"states", {{{"name", "Walk"}, {"loop", true}}}}}}}}};

class EnemyAITest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::Clear(); }
    void Load(json objects) {
        const json scene = {{"name", "ai"}, {"objects", objects}};
        auto error = engine::SceneManager::LoadSceneFromText(scene.dump(), "ai.json");
        ASSERT_FALSE(error.has_value()) << *error;
        // The tests step up to 0.5 s at a time. The cap is raised to 1 s so that such a frame
        // counts in full; a lower cap would shorten the walk and break the distances expected
        // below.
        world.clock().maximumDeltaTime = 1;
    }
    // The Spawn child carries EnableParentMovement, so a test can release the enemy through
    // SpawnComplete or through the child. The default attack distance of 0.5 is far below the gaps
    // in the walking tests, which keeps those enemies walking.
    static json Enemy(const char* name, float x, float speed, float attack = 0.5f) {
        return {{"name", name}, {"position", {x, 0, 0}},
                {"components", {kAnimator, {{"type", "EnemyAI"}, {"fields", {{"MoveSpeed", speed}, {"AttackDistance", attack}}}}}},
                {"children", {{{"name", "Spawn"}, {"components", {{{"type", "EnableParentMovement"}}}}}}}};
    }
    // The tag makes this object the enemies' target, not its name: without it they stand still and
    // log that nothing is tagged Turret.
    static json Defended(float x) { return {{"name", "Base"}, {"tag", "Turret"}, {"position", {x, 0, 0}}}; }
    // The path must name an object of the loaded scene, since the pointer is dereferenced
    // directly.
    engine::GameObject& Find(const char* path) { return *world.ObjectAtPath(path); }
    bool Attacking(const char* name) { return Find(name).GetComponent<engine::Animator>()->GetBool("attacking"); }

    engine::World world{3};
};

TEST_F(EnemyAITest, WalksTowardTheDefendedObjectFacingIt) {
    struct Case {
        float baseX;
        float expectedX, expectedAngle;
    };
    // MoveSpeed 2 for a 0.5 s frame: one unit toward a base 10 units away.
    const Case cases[] = {{10, 1, 0}, {-10, -1, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseX);
        Load(json::array({Defended(c.baseX), Enemy("Grunt", 0, 2)}));
        world.Frame(0.5f);
        EXPECT_EQ(Find("Grunt").transform().position().x, 0) << "moved before its spawn was complete";
        Find("Grunt").GetComponent<DeriveriDid::EnemyAI>()->SpawnComplete();
        world.Frame(0.5f);
        EXPECT_NEAR(Find("Grunt").transform().position().x, c.expectedX, 1e-5);
        // Facing is a turn about z: 0 looks along +x and 180 along -x, so the sign of baseX
        // decides both the angle and the direction of the step.
        EXPECT_NEAR(Find("Grunt").transform().eulerAngles().z, c.expectedAngle, 1e-3);
        EXPECT_FALSE(Attacking("Grunt"));
    }
}

// The facing is kept from frame to frame while the heading holds: it must still follow a target
// that moved, and win over a turn that something else gave the enemy.
TEST_F(EnemyAITest, FacesItsTargetAgainAfterATurnOrATargetMove) {
    Load(json::array({{{"name", "Base"}, {"tag", "Turret"}, {"position", {-30, 40, 0}}}, Enemy("Grunt", 0, 2)}));
    engine::Transform& grunt = Find("Grunt").transform();
    engine::Transform& base = Find("Base").transform();
    Find("Grunt").GetComponent<DeriveriDid::EnemyAI>()->SpawnComplete();
    // Takes the position held before the frame, from which the enemy chose its heading. The
    // remainder folds the difference into -180 to 180, so 233 and -127 degrees count as the same
    // facing.
    auto expectFacingBase = [&](const engine::Vector3& from) {
        const engine::Vector3 d = base.position() - from;
        const float wanted = std::atan2(d.y, d.x) * 57.29578f;
        EXPECT_NEAR(std::remainder(grunt.eulerAngles().z - wanted, 360.0f), 0, 1e-3);
    };
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const engine::Vector3 from = grunt.position();
        // The heading to the base is still about 127 degrees in this step, so an enemy that turned
        // only when its heading changed would be left at 10.
        if (step == 1) grunt.SetRotation(engine::AngleAxis(10, {0, 0, 1}));  // turned by something else
        // Two steps have brought the enemy to (-1.2, 1.6), so the moved base now lies at about 51
        // degrees.
        if (step == 2) base.SetPosition({30, 40, 0});
        world.Frame(0.5f);
        expectFacingBase(from);
        EXPECT_NEAR(glm::length(grunt.position() - from), 1, 1e-5) << "one unit a frame";
    }
}

TEST_F(EnemyAITest, AttacksWithinItsDistanceInsteadOfWalking) {
    Load(json::array({Defended(2), Enemy("Grunt", 0, 2, 2), Enemy("Runner", -3, 2, 2)}));
    // Releases both enemies through the child component, the other way past the spawn gate.
    for (const char* name : {"Grunt/Spawn", "Runner/Spawn"})
        Find(name).GetComponent<DeriveriDid::EnableParentMovement>()->EnableMovement();
    world.Frame(0.5f);
    EXPECT_TRUE(Attacking("Grunt")) << "exactly AttackDistance away";
    EXPECT_EQ(Find("Grunt").transform().position().x, 0);
    EXPECT_FALSE(Attacking("Runner"));
    // Runner covers one unit a frame, from -3 to 0 in three frames. The fourth frame finds it 2
    // units from the base, so it attacks and stays where it is.
    world.Frame(0.5f);
    world.Frame(0.5f);
    EXPECT_NEAR(Find("Runner").transform().position().x, 0, 1e-5) << "walked from 5 to 2 units away";
    world.Frame(0.5f);
    EXPECT_TRUE(Attacking("Runner"));
    EXPECT_NEAR(Find("Runner").transform().position().x, 0, 1e-5);
    // Runner is still within its attack distance, so the flag can drop only because movement was
    // forbidden.
    Find("Runner").GetComponent<DeriveriDid::EnemyAI>()->CanMove(false);
    world.Frame(0.5f);
    EXPECT_FALSE(Attacking("Runner"));
}

TEST_F(EnemyAITest, WithoutADefendedObjectEnemiesStandStillAndSayItOnce) {
    Load(json::array({Enemy("A", 0, 2), Enemy("B", 3, 2)}));
    for (const char* name : {"A", "B"}) Find(name).GetComponent<DeriveriDid::EnemyAI>()->SpawnComplete();
    world.Frame(0.5f);
    EXPECT_EQ(Find("A").transform().position().x, 0);
    EXPECT_EQ(Find("B").transform().position().x, 3);
    // Both enemies miss the target in the same frame, yet the log, emptied in SetUp, holds one
    // line: the report is shared, not made per enemy.
    EXPECT_EQ(engine::Log::Count("no object tagged \"Turret\""), 1u);
}

TEST_F(EnemyAITest, WalkingSpeedFollowsTheLastPhysicsStep) {
    json walker = Enemy("Grunt", 0, 5);
    walker["components"].push_back({{"type", "WalkingAnimationController"}});
    Load(json::array({Defended(100), walker}));
    world.Frame(0.02f);
    Find("Grunt").GetComponent<DeriveriDid::EnemyAI>()->SpawnComplete();
    // Each frame moves the enemy 0.1 units, and 0.1 / 0.02 s gives back the speed of 5. The base
    // at 100 is too far away to stop the walk.
    for (int i = 0; i < 5; ++i) world.Frame(0.02f);
    EXPECT_NEAR(Find("Grunt").GetComponent<engine::Animator>()->GetFloat("speed"), 5, 0.01);
}

TEST_F(EnemyAITest, AnimationAudioDecidesOnceWhenFirstUpdated) {
    // With playOnAwake off, the source makes no sound of its own, so what the audio log holds
    // comes from PlaySound.
    auto speaker = [](const char* name, bool sourceOn, float chance) {
        return json{{"name", name},
                    {"components",
                     {{{"type", "AudioSource"}, {"enabled", sourceOn}, {"fields", {{"playOnAwake", false}}}},
                      {{"type", "AnimationAudio"}, {"fields", {{"AudioClips", {"click"}}, {"PlayChance", chance}}}}}}};
    };
    Load(json::array({speaker("Always", true, 1), speaker("Never", true, 0), speaker("Muted", false, 1)}));
    world.Frame(0.1f);
    // Enabled only after the first update. Its chance is 1, so only the decision already taken
    // keeps it silent.
    Find("Muted").GetComponent<engine::AudioSource>()->SetEnabled(true);
    engine::AudioLog::Clear();
    // Repeated calls show that the chance is not drawn again: 20 calls give 20 plays or none.
    for (int i = 0; i < 20; ++i)
        for (const char* name : {"Always", "Never", "Muted"}) Find(name).GetComponent<DeriveriDid::AnimationAudio>()->PlaySound();
    int always = 0, others = 0;
    for (const auto& play : engine::AudioLog::Recent()) (play.source == "Always" ? always : others)++;
    EXPECT_EQ(always, 20);
    EXPECT_EQ(others, 0) << "a source disabled at the first update played later";
}

TEST_F(EnemyAITest, LaserStopsAtTheFirstObstacleAndFollowTargetKeepsItsDistance) {
    Load(json::array({
        {{"name", "Laser"}, {"components", {{{"type", "LineRenderer"}, {"fields", {{"useWorldSpace", false}, {"positions", {{0, 0, 0}, {0, 1, 0}}}}}},
                                            {{"type", "LaserSight"}, {"fields", {{"Range", 6}}}}}}},
        {{"name", "Wall"}, {"layer", "Water"}, {"position", {0, 4, 0}}, {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {4, 1}}}}}}}},
        {{"name", "Camera"}, {"components", {{{"type", "FollowTarget"}, {"fields", {{"Target", "Laser"}}}}}}},
    }));
    world.Frame(0.1f);
    world.Frame(0.1f);
    auto* line = Find("Laser").GetComponent<engine::LineRenderer>();
    // The wall is centred at 4 and is 1 high, so its near face is at 4 - 0.5. The laser sits
    // unrotated at the origin, so the line's local y equals the world height.
    EXPECT_NEAR(line->GetPosition(1).y, 3.5f, 1e-3) << "the wall's near face is 3.5 up";
    Find("Wall").SetActive(false);
    world.Frame(0.1f);
    world.Frame(0.1f);
    // With nothing in the way the line reaches its full Range.
    EXPECT_NEAR(line->GetPosition(1).y, 6, 1e-5);
    Find("Laser").transform().SetPosition({2, 3, 1});
    world.Frame(0.1f);
    // The camera takes x and y from its target and stays 5 behind on z: 1 - 5 = -4. It started at
    // the same point as the laser, so that gap does not come from the starting placement.
    EXPECT_EQ(Find("Camera").transform().position(), (engine::Vector3{2, 3, -4}));
}

}  // namespace
