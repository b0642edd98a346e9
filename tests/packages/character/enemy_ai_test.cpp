// The melee enemy: sight (range, field of view, walls), the "Player" tag and never "PlayerDummy",
// the chase along its agent, the attack in reach, and death once.
#include "packages/character/MeleeAI.h"
#include "tests/packages/character/character_fixture.h"

namespace character_test {
namespace {

using character::AIState;
using character::MeleeAI;

// The agent and the AI are appended after Character()'s own components, so the HealthController
// keeps index 4, which the death test relies on. `ai` overrides fields of MeleeAI.
json Enemy(Vector3 at, float yaw = 0, json ai = json::object()) {
    return Character("Enemy", "Enemy", at,
                     {{{"type", "NavMeshAgent"}, {"fields", {{"stoppingDistance", 0}}}}, {{"type", "MeleeAI"}, {"fields", ai}}},
                     json::object(), yaw);
}

class EnemyAI : public CharacterWorld {
protected:
    MeleeAI* AI() { return Get<MeleeAI>("Enemy"); }
};

// The enemy stands at the origin looking along +z. Distances of 8 and 12 bracket its sight range,
// and 6 behind is out of view while 1.2 behind is noticed all the same: very near, facing does not
// matter.
TEST_F(EnemyAI, NoticesAPlayerOnlyWithinItsSight) {
    struct Case {
        const char* what;
        Vector3 player;
        bool wall;
        const char* tag;
        bool notices;
    } table[] = {
        {"ahead, in range", {0, 0, 8}, false, "Player", true},
        {"ahead, out of range", {0, 0, 12}, false, "Player", false},
        {"behind", {0, 0, -6}, false, "Player", false},
        {"right beside, behind", {0, 0, -1.2f}, false, "Player", true},
        {"behind a wall", {0, 0, 8}, true, "Player", false},
        {"a dummy", {0, 0, 5}, false, "PlayerDummy", false},
    };
    for (const auto& c : table) {
        json objects = {Floor(), Enemy({0, 0, 0}), Character("Player", c.tag, c.player)};
        // Six wide and three high at z 4, halfway to the player at z 8, so it covers the whole
        // line of sight.
        if (c.wall) objects.push_back(Box("Wall", {0, 1.5f, 4}, {6, 3, 0.5f}));
        Load(objects);
        Run(0.5f);
        EXPECT_EQ(AI()->currentTarget() != nullptr, c.notices) << c.what;
        // Attack counts as noticing too, because a player 1.2 away may already be in reach when
        // the half second is over.
        EXPECT_EQ(AI()->state() == AIState::Chase || AI()->state() == AIState::Attack, c.notices) << c.what;
    }
}

TEST_F(EnemyAI, ChasesAttacksAndLetsGoOfAPlayerMadeADummy) {
    Load({Floor(), Enemy({0, 0, 0}), Character("Player", "Player", {0, 0, 6}, {}, {}, 180)});
    auto* playerHealth = Get<character::HealthController>("Player");
    Run(0.3f);
    ASSERT_EQ(AI()->state(), AIState::Chase);
    // It closes in, running, and strikes once in reach.
    float closest = 1e9f;
    // Keeps the smallest distance seen over three seconds, sampled before each frame, so a step
    // back after the closest approach does not spoil the check.
    RunWhile(3.0f, [&] { closest = std::min(closest, glm::length(PositionOf("Enemy") - PositionOf("Player"))); });
    EXPECT_LT(closest, AI()->attackRange + 0.05f);
    // Two capsules of radius 0.4 touch with their centres 0.8 apart; 0.7 leaves a little room for
    // overlap.
    EXPECT_GT(closest, 0.7f) << "capsules do not pass through each other";
    EXPECT_EQ(AI()->state(), AIState::Attack);
    EXPECT_LT(playerHealth->currentHealth(), 100);
    EXPECT_TRUE(At("Enemy")->GetComponent<engine::Animator>() != nullptr);
    // Made a dummy (a menu is open), the player is let go and takes nothing more.
    At("Player")->SetTag("PlayerDummy");
    Run(0.1f);
    // Read six frames after the tag changes, so only damage later than that would fail the test.
    const float health = playerHealth->currentHealth();
    Run(3.0f);
    EXPECT_EQ(AI()->currentTarget(), nullptr);
    EXPECT_NE(AI()->state(), AIState::Attack);
    EXPECT_EQ(playerHealth->currentHealth(), health);
}

TEST_F(EnemyAI, AnEnemyNotAggressiveFightsBackOnlyWhenStruck) {
    // The player is close and straight ahead, where an aggressive enemy would notice it, so a
    // second without a target comes from the setting alone.
    Load({Floor(), Enemy({0, 0, 1.2f}, 180, {{"aggressiveAtFirstSight", false}}), Character("Player", "Player", {0, 0, 0})});
    Run(1.0f);
    EXPECT_EQ(AI()->currentTarget(), nullptr);
    ASSERT_TRUE(Get<character::MeleeManager>("Player")->WeakAttack());
    // Long enough for the swing to reach its hit event; being struck is what gives the enemy its
    // target.
    Run(0.5f);
    EXPECT_EQ(AI()->currentTarget(), At("Player"));
}

TEST_F(EnemyAI, DiesOnceAndStops) {
    // The recorder sits on a separate object, so the event has to reach a target other than the
    // one that died.
    json deathLog = {{"onDead", {{{"target", "Counter"}, {"component", "TestHealthRecorder"}, {"op", "Died"}}}}};
    json enemy = Enemy({0, 0, 0});
    enemy["components"][4]["fields"] = deathLog;
    Load({Floor(), enemy, Character("Player", "Player", {0, 0, 5}), {{"name", "Counter"}, {"components", {{{"type", "TestHealthRecorder"}}}}}});
    Run(0.5f);
    auto* health = Get<character::HealthController>("Enemy");
    health->TakeDamageValue(60);
    health->TakeDamageValue(60);
    // The second blow already passes 100 in total; this third one lands on a dead enemy and must
    // not raise the event again.
    health->TakeDamageValue(60);
    EXPECT_EQ(AI()->state(), AIState::Dead);
    // Taken before any frame runs after the death. The player is still 5 ahead, in plain sight, so
    // an enemy that went on chasing would move away from here.
    const Vector3 at = PositionOf("Enemy");
    Run(2.0f);
    EXPECT_NEAR(glm::length(PositionOf("Enemy") - at), 0.0f, 1e-3f);
    EXPECT_EQ(AI()->state(), AIState::Dead);
    EXPECT_EQ(Get<HealthRecorder>("Counter")->deathEvents, 1);
}

}  // namespace
}  // namespace character_test
