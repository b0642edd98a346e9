// Rounds and the round manager stepped frame by frame: the order of the events for each way a
// round can end, the preparation and boss countdowns, spawn cadence and weighted picks.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/rounds/LerpOverTime.h"
#include "game/rounds/RoundObjectSpawner.h"
#include "tests/game/rounds/round_fixture.h"

using nlohmann::json;
using round_test::FrameOf;
using round_test::Heard;
using round_test::Sequence;

namespace {

json Checkpoint(float seconds, json enemies = json::array()) {
    return {{"CheckpointTime", seconds}, {"RoundEnemies", enemies}};
}

// A preparation of 0 switches the phase off and leaves PreperationTime out of the data altogether.
json RoundOf(const char* progress, json checkpoints, int preparation) {
    json r = {{"RoundProgressType", progress}, {"Checkpoints", checkpoints}, {"HasPreperationTime", preparation > 0}};
    if (preparation > 0) r["PreperationTime"] = preparation;
    return r;
}

using Round = ::RoundManager::Round;

class Rounds : public round_test::RoundFixture {};

TEST_F(Rounds, EventsComeInOrderForEveryWayARoundEnds) {
    struct Case {
        const char* name;
        json rounds;
        std::function<void()> drive;
        std::string expected;
    };
    // Entering a round that has checkpoints raises CheckpointEnd+ ahead of its first
    // CheckpointStart, and both come before RoundStart. FirstRound follows the start of the first
    // round, while LastRound comes ahead of the last round's entry, so with a single round
    // LastRound is the first event of all. The drive lambdas reach into the loaded scene and may
    // run only after Load.
    const Case cases[] = {
        {"two TimeUp rounds with preparation (the manager's own sequence)",
         json::array({RoundOf("TimeUp", json::array({Checkpoint(1)}), 2), RoundOf("TimeUp", json::array({Checkpoint(1)}), 2)}),
         [&] { Frames(40); },
         "CheckpointEnd+,CheckpointStart,RoundStart,PreperationStart,FirstRound,PreperationEnd,CheckpointEnd-,"
         "RoundEnd+,LastRound,CheckpointEnd+,CheckpointStart,RoundStart,PreperationStart,PreperationEnd,"
         "CheckpointEnd-,RoundEnd-,FinishedRounds"},
        {"WhenTriggered: over the frame after the trigger, checkpoints or not",
         json::array({RoundOf("WhenTriggered", json::array({Checkpoint(1), Checkpoint(1)}), 0)}),
         [&] {
             // Two frames are 0.5 s, so the trigger falls inside the first 1 s checkpoint. The
             // round leaves without finishing it, which is why no CheckpointEnd- appears.
             Frames(2);
             RoundAt(0).TriggerRoundEnd();
             Frames(10);
         },
         "LastRound,CheckpointEnd+,CheckpointStart,RoundStart,FirstRound,RoundEnd-,FinishedRounds"},
        {"WaitForTrigger: a trigger in the first checkpoint waits for the last",
         json::array({RoundOf("WaitForTrigger", json::array({Checkpoint(1), Checkpoint(1)}), 0)}),
         [&] {
             // The same trigger at 0.5 s, but here it is remembered: the remaining 1.5 s of
             // checkpoints still run, and 12 frames (3 s) leave room for them.
             Frames(2);
             RoundAt(0).TriggerRoundEnd();
             Frames(12);
         },
         "LastRound,CheckpointEnd+,CheckpointStart,RoundStart,FirstRound,CheckpointEnd+,CheckpointStart,"
         "CheckpointEnd-,RoundEnd-,FinishedRounds"},
        {"WaitForTrigger: time up alone does not end it",
         json::array({RoundOf("WaitForTrigger", json::array({Checkpoint(1)}), 0)}),
         [&] { Frames(20); },
         "LastRound,CheckpointEnd+,CheckpointStart,RoundStart,FirstRound,CheckpointEnd-"},
        {"EnemiesKilled: runs on past its checkpoints while an enemy lives",
         json::array({RoundOf("EnemiesKilled", json::array({Checkpoint(1)}), 0)}),
         [&] {
             // The scene has no spawner, so the test registers the enemy itself, once the first
             // frame has entered the round.
             Frames(1);
             RoundAt(0).RegisterEnemySpawned();
             Frames(20);
             EXPECT_EQ(Heard().back().substr(Heard().back().find(':') + 1), "CheckpointEnd-");
             RoundAt(0).RegisterEnemyKilled();
             Frames(1);
         },
         "LastRound,CheckpointEnd+,CheckpointStart,RoundStart,FirstRound,CheckpointEnd-,RoundEnd-,FinishedRounds"},
        {"a round without checkpoints is time up inside Enter, over after its preparation",
         json::array({RoundOf("TimeUp", json::array(), 1)}),
         [&] { Frames(10); },
         "LastRound,CheckpointEnd-,RoundStart,PreperationStart,FirstRound,PreperationEnd,RoundEnd-,FinishedRounds"},
    };
    // gtest has already called SetUp once, so each pass builds its world afresh. The frame
    // comparison needs both events, which only the two-round case produces; FrameOf takes first
    // occurrences, so it measures the first round's end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Load(c.rounds);
        c.drive();
        EXPECT_EQ(Sequence(), c.expected);
        // A round whose end condition holds is left on the next manager frame, not the same one.
        if (FrameOf("CheckpointEnd-") > 0 && FrameOf("RoundEnd+") > 0)
            EXPECT_EQ(FrameOf("RoundEnd+"), FrameOf("CheckpointEnd-") + 1);
        TearDown();
    }
}

TEST_F(Rounds, PreparationCountsDownWholeSecondsAndHoldsTheRoundBack) {
    json round = RoundOf("WhenTriggered", json::array({Checkpoint(5)}), 3);
    Load(json::array({round}));
    Frames(1);
    Round& r = RoundAt(0);
    r.TriggerRoundEnd();  // already over by its rule, but a starting round is not ended
    std::vector<int> shown;
    while (r.InPreperation() && shown.size() < 100) {
        // One second spans four frames, so a value is stored only when it differs from the last
        // one; the first reading comes after a frame has run and is already 2.
        if (shown.empty() || shown.back() != r.PreperationTime) shown.push_back(r.PreperationTime);
        Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
    // Three seconds are 12 frames of 0.25 s; the product is exact in binary, so an equality check
    // on floats holds.
    EXPECT_EQ((FrameOf("PreperationEnd") - FrameOf("PreperationStart")) * kFrame, 3.0f);
    EXPECT_EQ(FrameOf("RoundEnd-"), -1) << "ended while its preparation ran";
    Frames(1);
    EXPECT_EQ(FrameOf("RoundEnd-"), FrameOf("PreperationEnd") + 1);
}

TEST_F(Rounds, BossComesAfterItsCountdownAndTheRoundEndsWhenItIsKilled) {
    json round = RoundOf("TimeUp", json::array({Checkpoint(1)}), 0);
    round["RoundHasBoss"] = true;
    // "@Boss" refers to the template handed to Load below. Nothing in this scene places it, so
    // BossSpawned is missing from the expected sequence and the test reports the kill itself.
    round["RoundBossPrefab"] = "@Boss";
    round["BossCountdown"] = 3;
    Load(json::array({round}), json::array(), json::array({{{"name", "Boss"}}}));
    Round& r = RoundAt(0);
    std::vector<float> countdown;
    for (int i = 0; i < 40 && FrameOf("BossSpawnRequest") < 0; ++i) {
        Frames(1);
        // Samples from before the countdown event are skipped, as the starting value 3 would
        // otherwise head the list.
        if (FrameOf("BossCountdownBegun") > 0 && (countdown.empty() || countdown.back() != r.BossCountdown))
            countdown.push_back(r.BossCountdown);
    }
    EXPECT_EQ(countdown, (std::vector<float>{2, 1, 0}));
    EXPECT_EQ((FrameOf("BossSpawnRequest") - FrameOf("BossCountdownBegun")) * kFrame, 3.0f);
    Frames(8);
    EXPECT_FALSE(r.RoundOver()) << "over before the boss was killed";
    r.BossKilled();  // what the boss's marker does when it goes
    Frames(1);
    EXPECT_EQ(Sequence(),
              "LastRound,CheckpointEnd+,CheckpointStart,RoundStart,FirstRound,CheckpointEnd-,BossCountdownBegun,"
              "BossSpawnRequest,BossKilled,RoundEnd-,FinishedRounds");
    EXPECT_EQ(engine::Log::Count("all checkpoints finished"), 2u);
}

TEST_F(Rounds, BossWithoutCountdownComesAtOnceAndAQueuedBossWaitsForTheEnemies) {
    json round = RoundOf("TimeUp", json::array({Checkpoint(1)}), 0);
    round["RoundHasBoss"] = true;
    round["RoundBossPrefab"] = "@Boss";
    round["OnlySpawnBossWhenAllEnemiesKilled"] = true;
    Load(json::array({round}), json::array(), json::array({{{"name", "Boss"}}}));
    Frames(1);
    RoundAt(0).RegisterEnemySpawned();
    // 2.5 s take the round past its 1 s checkpoint, so the living enemy is all that keeps the boss
    // away.
    Frames(10);
    EXPECT_EQ(FrameOf("BossSpawnRequest"), -1) << "the boss did not wait for the living enemy";
    RoundAt(0).RegisterEnemyKilled();
    Frames(1);
    EXPECT_GT(FrameOf("BossSpawnRequest"), 0);
    EXPECT_EQ(FrameOf("BossCountdownBegun"), -1);
}

TEST_F(Rounds, CheckpointRequestsEnemiesAtItsIntervalUpToItsLimit) {
    struct Case {
        bool limit;
        float chance;
        int expectedAtLeast, expectedAtMost;
    };
    // 10 s at a 0.5 s interval, frames of 0.25 s: one request every second frame.
    // The last frame ends the checkpoint instead of running it: 19 requests.
    const Case cases[] = {{false, 1.0f, 19, 19}, {true, 1.0f, 3, 3}, {false, 0.25f, 5, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit ? "limited" : "unlimited");
        SetUp();
        json cp = Checkpoint(10, json::array({{{"Prefab", "@Grunt"}, {"Weight", 1}}}));
        cp["EnemySpawnChance"] = c.chance;
        cp["LimitEnemyCount"] = c.limit;
        // Set in all rows, but it counts only with LimitEnemyCount: the unlimited row goes on to
        // 19 requests. No spawner runs here, so the limit is reached by requests alone.
        cp["MaxEnemies"] = 3;
        Load(json::array({RoundOf("TimeUp", json::array({cp}), 0)}), json::array(), json::array({{{"name", "Grunt"}}}));
        Frames(45);
        int requests = 0;
        for (const auto& h : Heard()) requests += h.find("EnemySpawnRequest") != std::string::npos;
        EXPECT_GE(requests, c.expectedAtLeast);
        EXPECT_LE(requests, c.expectedAtMost);
        EXPECT_GT(FrameOf("CheckpointEnd-"), 0);
        TearDown();
    }
}

TEST_F(Rounds, WeightedPicksFollowTheirWeights) {
    std::vector<RoundObjectSpawner> list(3);
    list[0].Weight = 1;
    list[1].Weight = 2;
    list[2].Weight = 7;
    const float total = ::RoundManager::TotalWeight(list);
    int counts[3] = {};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const RoundObjectSpawner* pick = ::RoundManager::PickWeighted(list, total);
        ASSERT_NE(pick, nullptr);
        ++counts[pick - list.data()];
    }
    // The weights 1, 2 and 7 of 10 should give about 2000, 4000 and 14000 picks; a tolerance of
    // 0.015 allows 300 either way.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counts[i] / double(kDraws), list[i].Weight / total, 0.015) << i;

    // The walk stops at the first entry that takes the draw to 0 or below: r = 1.5 of 4 is the second.
    std::vector<RoundObjectSpawner> two(2);
    // 1.5 less the first weight leaves 0.5, still above 0; less 3 it falls to -2.5 and the walk
    // stops there. Draws up to 1 go to the first entry, a quarter of the range.
    two[0].Weight = 1;
    two[1].Weight = 3;
    int first = 0;
    for (int i = 0; i < 4000; ++i) first += ::RoundManager::PickWeighted(two, 4) == &two[0];
    EXPECT_NEAR(first / 4000.0, 0.25, 0.03);
    EXPECT_EQ(::RoundManager::PickWeighted({}, 0), nullptr);
    std::vector<RoundObjectSpawner> one(1);
    EXPECT_EQ(::RoundManager::PickWeighted(one, 0), &one[0]) << "a list of one is picked without drawing";
}

TEST_F(Rounds, BadRoundDataIsReportedByName) {
    json noCheckpoints = RoundOf("TimeUp", json::array(), 0);
    json zeroTime = RoundOf("TimeUp", json::array({Checkpoint(0, json::array({{{"Prefab", "@Grunt"}, {"Weight", 0}}, {{"Prefab", "@Grunt"}, {"Weight", -1}}}))}), 0);
    // Loaded without a Director so the messages can be checked before a round runs. Bad data is
    // logged and does not fail the load, and the messages count rounds and checkpoints from 1.
    Load(json::array({noCheckpoints, zeroTime}), json::array(), json::array({{{"name", "Grunt"}}}), false);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Rounds: round 1 has no checkpoints"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "round 2, checkpoint 1: CheckpointTime must be above 0"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "round 2, checkpoint 1: the weights of RoundEnemies"));
    // Played anyway, by their rules, and no enemy comes from the zero weights.
    Manager().Begin();
    Frames(4);
    EXPECT_EQ(Sequence(), "CheckpointEnd-,RoundStart,FirstRound,RoundEnd+,LastRound,CheckpointEnd+,CheckpointStart,"
                          "RoundStart,CheckpointEnd-,RoundEnd-,FinishedRounds");
}

TEST(RoundTimes, MinutesAndSecondsText) {
    // Fractions are dropped and not rounded: 125.7 s is 2 minutes and 5 s, and 59.99 stays below a
    // minute. There is no hour part, so 3600 s reads as 60 minutes.
    const std::pair<float, const char*> cases[] = {{125.7f, "02:05"}, {59.99f, "00:59"}, {3600, "60:00"}, {0, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(::RoundManager::MinutesSecondsText(seconds), text) << seconds;
}

TEST(LerpOverTime, EasesOverItsDurationFromStart) {
    engine::World world;
    ::RoundManager::LerpOverTime lerp(2, 6, 4);
    EXPECT_EQ(lerp.Value(), 2) << "moved before Start";
    // A frame before Start moves the clock off 0, so the curve must be measured from Start and not
    // from the world's beginning.
    world.Frame(0.25f);
    lerp.Start();
    // After 1 of 4 s, t is 0.25 and the eased share is 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625,
    // giving 2.625; past the duration the value stays at 6. Rows must rise in time, since the loop
    // only steps forward.
    const std::pair<float, float> at[] = {{0, 2}, {1, 2 + 4 * 0.15625f}, {2, 4}, {4, 6}, {8, 6}};
    double started = engine::Time::time();
    for (const auto& [elapsed, value] : at) {
        while (engine::Time::time() - started < elapsed) world.Frame(0.25f);
        EXPECT_NEAR(lerp.Value(), value, 1e-4) << elapsed;
    }
}

}  // namespace
