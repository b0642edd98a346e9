// The arena floor, the spawners on the request events, and enemy health with its death: on a
// real scene with templates, stepped frame by frame.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/rounds/EnemyHealth.h"
#include "game/rounds/EnemySpawner.h"
#include "game/rounds/Environment.h"
#include "game/rounds/Events/DestroyCurrentEnemiesRequestEvent.h"
#include "game/rounds/Events/RoundEvents.h"
#include "game/rounds/Vector2i.h"
#include "tests/game/rounds/round_fixture.h"

using nlohmann::json;
using round_test::FrameOf;
using round_test::Heard;
using round_test::Sequence;

namespace {

// Compares the whole name after the frame number, so counting "BossSpawned" leaves
// "BossSpawnRequest" out.
int Count(const std::string& name) {
    int n = 0;
    for (const auto& h : Heard()) n += h.substr(h.find(':') + 1) == name;
    return n;
}

class Spawners : public round_test::RoundFixture {
protected:
    // A room whose first tile is centred at (-4, -3), and two spawners that find their floor
    // through Level by object name. Tests reach into the array by position: index 1 is the enemy
    // spawner's object.
    json Arena(int width, int height) {
        return json::array({
            {{"name", "Arena"},
             {"components",
              {{{"type", "Environment"},
                {"fields", {{"FloorPrefab", "@Tile"}, {"RoomSize", {-4, -3, width, height}}}}}}}},
            {{"name", "Enemies"}, {"components", {{{"type", "EnemySpawner"}, {"fields", {{"Level", "Arena"}}}}}}},
            {{"name", "Objects"}, {"components", {{{"type", "ObjectSpawner"}, {"fields", {{"Level", "Arena"}}}}}}},
        });
    }
    // Order matters here, since tests change the Grunt as templates[1]. Grunt and Boss carry both
    // a round marker and EnemyHealth; the rest exist to be placed and found by name.
    json Templates() {
        return json::array({
            {{"name", "Tile"},
             {"components",
              {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", {{"file", "sprites/arena/floor.png"}, {"pixelsPerUnit", 32}}}}}}}}},
            {{"name", "Grunt"},
             {"components",
              {{{"type", "RoundEnemy"}},
               {{"type", "EnemyHealth"},
                {"fields",
                 {{"MaxHealth", 5}, {"OnDeadSprites", {"@Remains"}}, {"OnDeadAnimation", "@Burst"},
                  {"CollectiblesPrefabs", {"@Coin"}}, {"MinCollectiblesDropped", 1}, {"MaxCollectiblesDropped", 3}}}}}}},
            {{"name", "Crate"}},
            {{"name", "Remains"}},
            {{"name", "Burst"}},
            {{"name", "Coin"}},
            {{"name", "Boss"}, {"components", {{{"type", "RoundBoss"}}, {{"type", "EnemyHealth"}, {"fields", {{"MaxHealth", 9}}}}}}},
        });
    }
    // 3 s are 12 frames, with a request every second frame and the last frame ending the
    // checkpoint: at chance 1 that makes 5 requests, on frames 2, 4, 6, 8 and 10.
    static json Spawning(float chance = 1) {
        json cp = {{"CheckpointTime", 3}, {"TimeBetweenEnemySpawns", 0.5}, {"EnemySpawnChance", chance},
                   {"RoundEnemies", json::array({{{"Prefab", "@Grunt"}, {"Weight", 1}}})}};
        return cp;
    }
    // Leaves out objects already marked for destruction, which stay in the world for the rest of
    // the frame. Placed copies carry the template's name with "(Clone)" added.
    std::vector<engine::GameObject*> Named(const std::string& name) {
        std::vector<engine::GameObject*> out;
        world->ForEachObject([&](engine::GameObject& o) {
            if (o.name() == name && !o.destroying()) out.push_back(&o);
        });
        return out;
    }
    RoundManager::Environment& Floor() { return *engine::GameObject::Find("Arena")->GetComponent<RoundManager::Environment>(); }
};

TEST_F(Spawners, FloorIsSortedIntoBorderBandAndInnerArea) {
    struct Case {
        int width, height;
        size_t enemyTiles, objectTiles;
        bool tooSmall;
    };
    // The band is 3 tiles wide on each side, so the inner area is (width - 6) x (height - 6): 10 x
    // 8 has 80 tiles, 4 x 2 = 8 inside and 72 on the band. 6 x 6 leaves nothing inside, which is
    // reported, and 7 x 7 leaves one tile.
    const Case cases[] = {{10, 8, 72, 8, false}, {6, 6, 36, 0, true}, {7, 7, 48, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Also clears the log, without which the 7 x 7 case would find the message of the 6 x 6
        // one.
        SetUp();
        Load(json::array(), Arena(c.width, c.height), Templates(), false);
        Frames(1);
        EXPECT_EQ(Floor().EnemySpawnTiles().size(), c.enemyTiles);
        EXPECT_EQ(Floor().ObjectSpawnTiles().size(), c.objectTiles);
        EXPECT_EQ(engine::Log::Contains(engine::LogLevel::Error, "too small for its border band [Vector2i: X=3, Y=3]"),
                  c.tooSmall);
        // front() on an empty list is undefined, so the case with no inner tiles skips this.
        if (c.objectTiles) {
            // Tiles are one unit apart from the first tile's centre; the inner area starts 3 tiles in.
            const engine::Vector3 first = Floor().ObjectSpawnTiles().front()->position();
            EXPECT_EQ(first, (engine::Vector3{-4 + 3, -3 + 3, 0}));
        }
        TearDown();
    }
}

TEST_F(Spawners, RoundsPlaceObjectsInsideAndEnemiesOnTheBand) {
    json round = {{"Checkpoints", json::array({Spawning()})}, {"PreperationTime", 1}, {"NumberOfObjectsToSpawn", 4},
                  {"PreperationTimeObjects", json::array({{{"Prefab", "@Crate"}, {"Weight", 1}}})}};
    Load(json::array({round}), Arena(10, 8), Templates());
    Frames(1);
    const auto crates = Named("Crate(Clone)");
    ASSERT_EQ(crates.size(), 4u) << "objects were requested before the floor existed";
    for (auto* crate : crates) {
        const engine::Vector3 p = crate->transform().position();
        // The tiles run from x -4 to 5 and y -3 to 4; taking 3 off each side leaves -1 to 2 and 0
        // to 1. The grunt check below is the exact opposite.
        EXPECT_TRUE(p.x >= -1 && p.x <= 2 && p.y >= 0 && p.y <= 1) << p.x << "," << p.y;
        EXPECT_EQ(crate->transform().parent()->gameObject().name(), "Objects");
    }
    Frames(8);
    const auto grunts = Named("Grunt(Clone)");
    // A loop over no grunts would pass without checking a thing.
    ASSERT_FALSE(grunts.empty());
    for (auto* grunt : grunts) {
        const engine::Vector3 p = grunt->transform().position();
        const bool band = p.x < -1 || p.x > 2 || p.y < 0 || p.y > 1;
        EXPECT_TRUE(band) << p.x << "," << p.y;
    }
    // Each placed grunt has been counted into the round, none twice.
    EXPECT_EQ(RoundAt(0).RemainingEnemies(), static_cast<int>(grunts.size()));
}

TEST_F(Spawners, DeathPlacesEffectDropsAndRemainsOnceAndCountsTheEnemyOff) {
    json round = {{"Checkpoints", json::array({Spawning()})}, {"HasPreperationTime", false}, {"RoundProgressType", "EnemiesKilled"}};
    Load(json::array({round}), Arena(10, 8), Templates());
    Frames(2);
    auto grunts = Named("Grunt(Clone)");
    ASSERT_EQ(grunts.size(), 1u);
    auto* health = grunts[0]->GetComponent<RoundManager::EnemyHealth>();
    // Copied now, as the drops are measured against it after the death.
    const engine::Vector3 at = grunts[0]->transform().position();
    health->OnHit(2);
    // 2 and 2 of 5 leave 1, so no death yet.
    health->OnHit(2);
    EXPECT_TRUE(Named("Remains(Clone)").empty()) << "died with 1 of 5 left";
    health->OnHit(1);  // exactly the health left
    // The object still exists here because its removal waits for the end of the frame; a second
    // death would double the remains and the burst.
    health->OnHit(4);  // a second projectile in the same step
    EXPECT_EQ(Named("Remains(Clone)").size(), 1u);
    EXPECT_EQ(Named("Burst(Clone)").size(), 1u);
    const auto coins = Named("Coin(Clone)");
    EXPECT_GE(coins.size(), 1u);
    EXPECT_LE(coins.size(), 3u);
    for (auto* coin : coins) {
        const engine::Vector3 p = coin->transform().position();
        EXPECT_LE(std::abs(p.x - at.x), 0.5f);
        EXPECT_LE(std::abs(p.y - at.y), 0.5f);
        EXPECT_EQ(p.z, 0);
    }
    EXPECT_EQ(RoundAt(0).RemainingEnemies(), 1) << "counted off before the end of the frame";
    Frames(1);
    EXPECT_EQ(RoundAt(0).RemainingEnemies(), 0) << "the dead one is counted off at the end of its frame";
}

// The killer of these tests: every grunt it hears about dies in the frame it was placed.
class KillOnArrival : public engine::Component {
public:
    // Runs during placement, so the enemy is counted in and dies within one frame. An object
    // without EnemyHealth is left alone.
    void OnEnable() override {
        if (auto* health = GetComponent<RoundManager::EnemyHealth>()) health->OnDead();
    }
};

TEST_F(Spawners, AnEnemyKilledInTheFrameItSpawnedEndsAnEnemiesKilledRound) {
    json round = {{"Checkpoints", json::array({Spawning()})}, {"HasPreperationTime", false}, {"RoundProgressType", "EnemiesKilled"}};
    json templates = Templates();
    templates[1]["components"].push_back({{"type", "KillOnArrival"}});
    Load(json::array({round}), Arena(10, 8), templates);
    // 3.5 s, so the 3 s checkpoint and the end of the round both fit.
    Frames(14);
    EXPECT_GT(Count("EnemySpawnRequest"), 3);
    // Every arrival was matched by one departure, even with both in the same frame; an enemy left
    // on the count would hold the round open.
    EXPECT_EQ(RoundAt(0).RemainingEnemies(), 0);
    EXPECT_EQ(Sequence().substr(Sequence().rfind("CheckpointEnd-")), "CheckpointEnd-,RoundEnd-,FinishedRounds");
    EXPECT_EQ(Named("Remains(Clone)").size(), static_cast<size_t>(Count("EnemySpawnRequest")));
}

TEST_F(Spawners, AnEnemyOutlivingItsRoundIsCountedOffItsOwnRound) {
    json first = {{"Checkpoints", json::array({Spawning()})}, {"HasPreperationTime", false}, {"RoundProgressType", "WhenTriggered"}};
    // This round has no enemies of its own, so its count must stay at 0 throughout.
    json second = {{"Checkpoints", json::array({{{"CheckpointTime", 1}}})}, {"HasPreperationTime", false},
                   {"RoundProgressType", "EnemiesKilled"}};
    Load(json::array({first, second}), Arena(10, 8), Templates());
    Frames(2);
    ASSERT_EQ(Named("Grunt(Clone)").size(), 1u);
    RoundAt(0).TriggerRoundEnd();
    Frames(1);
    ASSERT_EQ(Manager().CurrentRoundIndex(), 1);
    // The second round is current by now, yet the grunt belongs to the first. Its death has to
    // lower the count of the round it came from.
    Named("Grunt(Clone)")[0]->GetComponent<RoundManager::EnemyHealth>()->OnDead();
    Frames(6);
    EXPECT_EQ(RoundAt(0).RemainingEnemies(), 0);
    EXPECT_EQ(RoundAt(1).RemainingEnemies(), 0) << "the first round's enemy took the second's count below 0";
    EXPECT_EQ(Sequence().substr(Sequence().rfind("CheckpointEnd-")), "CheckpointEnd-,RoundEnd-,FinishedRounds");
}

TEST_F(Spawners, ClearKillsThePlacedEnemiesButNeverTheBoss) {
    json round = {{"Checkpoints", json::array({Spawning()})}, {"HasPreperationTime", false},
                  {"RoundHasBoss", true}, {"RoundBossPrefab", "@Boss"}, {"DestroyOtherEnemiesWhenBossSpawns", true}};
    Load(json::array({round}), Arena(10, 8), Templates());
    Frames(13);  // 3 s of checkpoint, then the boss at once
    EXPECT_EQ(Count("BossSpawnRequest"), 1);
    EXPECT_EQ(Count("BossSpawned"), 2) << "the marker and then the spawner each announce the boss";
    EXPECT_EQ(Count("DestroyCurrentEnemies"), 1);
    EXPECT_EQ(Named("Grunt(Clone)").size(), 0u);
    // All five grunts requested by the checkpoint were still alive when the boss came.
    EXPECT_EQ(Named("Remains(Clone)").size(), 5u) << "cleared enemies die with their full death";
    ASSERT_EQ(Named("Boss(Clone)").size(), 1u);
    // Raised once more by hand with the boss already standing, so that it is sure to be there when
    // the request comes.
    RoundManager::Events::RoundEvents::Instance().Raise(RoundManager::Events::DestroyCurrentEnemiesRequestEvent(&RoundAt(0)));
    EXPECT_EQ(Named("Boss(Clone)").size(), 1u);
    // The boss goes: the round is time up, then over on the next manager frame.
    Named("Boss(Clone)")[0]->GetComponent<RoundManager::EnemyHealth>()->OnDead();
    Frames(2);
    EXPECT_EQ(Sequence().substr(Sequence().rfind("BossKilled")), "BossKilled,RoundEnd-,FinishedRounds");
}

TEST_F(Spawners, MissingPiecesAreReportedNotCrashedOn) {
    json round = {{"Checkpoints", json::array({Spawning()})}, {"HasPreperationTime", false}};
    json templates = Templates();
    templates[1]["components"] = json::array({{{"type", "RoundEnemy"}}});  // no EnemyHealth
    json arena = Arena(10, 8);
    // Both spawners hear the same request: this one finds no tiles and reports it, while Enemies2,
    // added below, still places its grunt.
    arena[1]["components"][0]["fields"]["Level"] = nullptr;  // a spawner without its floor
    arena.push_back({{"name", "Enemies2"}, {"components", {{{"type", "EnemySpawner"}, {"fields", {{"Level", "Arena"}}}}}}});
    Load(json::array({round}), arena, templates);
    // 1 s, long enough for the first request at 0.5 s.
    Frames(4);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "EnemySpawner Enemies: no tiles to place Grunt"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "template Grunt has no EnemyHealth"));
    EXPECT_FALSE(Named("Grunt(Clone)").empty()) << "the spawner with a floor still places";
}

// This form also appears in the floor's message about a room too small for its band.
TEST(Vector2i, TextForm) { EXPECT_EQ(RoundManager::Vector2i(3, 4).ToString(), "[Vector2i: X=3, Y=4]"); }

}  // namespace

// The name under which the test adds the component to the template data.
HALLPASS_COMPONENT(KillOnArrival, "KillOnArrival") {}
