// The chunk sequencer on the small mission world: triggers in order, defeat counts with their
// -100 stop, the wait for a dialogue, the "zee" decoration, and missions chained in one scene.
#include "game/missions/levelTransitions.h"

#include <gtest/gtest.h>

#include "engine/render/renderers.h"
#include "mission_scene.h"

namespace missions_test {
namespace {

TEST_F(MissionSceneTest, TriggerChunksEndInOrderAndTheLastPassesTheMission2Point6SecondsLater) {
    Load(1);
    Accept(1);
    levelTransitions* mission = Mission(1);
    EXPECT_EQ(completer->currentMissionObject.get(), mission);
    EXPECT_TRUE(Active("Missions/Mission1"));
    EXPECT_FALSE(Active("Missions/Mission2"));
    ASSERT_TRUE(Active("Goals/zeeDock"));
    EXPECT_FALSE(Active("Goals/Gate"));

    // The gate belongs to the second chunk: reaching it first changes nothing.
    completer->Triggered(At("Goals/Gate"));
    Run(0.5f);
    EXPECT_EQ(mission->currentLevelChunk, 0);
    EXPECT_TRUE(Active("Goals/zeeDock"));

    completer->Triggered(At("Goals/zeeDock"));
    EXPECT_FALSE(Active("Goals/zeeDock"));
    EXPECT_EQ(mission->currentLevelChunk, 1);
    EXPECT_FALSE(Active("Goals/Gate"));  // the next chunk starts 0.1 s later
    Run(0.12f);
    EXPECT_TRUE(Active("Goals/Gate"));

    completer->Triggered(At("Goals/Gate"));
    Run(2.55f);
    EXPECT_FALSE(gameController::GamePlayOver);
    Run(0.1f);
    EXPECT_TRUE(gameController::GamePlayOver);
    EXPECT_TRUE(engine::Log::Contains("Next Level"));
    EXPECT_EQ(playerPrefz::getCash(), 500);  // mission 1's reward
    EXPECT_EQ(playerPrefz::getOpenLevels(), 2);
}

TEST_F(MissionSceneTest, OnlyTriggersNamedZeeAreDecoratedAndTheirRendererHidden) {
    Load(1);
    Accept(1);
    EXPECT_FALSE(At("Goals/zeeDock")->GetComponent<engine::MeshRenderer>()->enabled());
    completer->Triggered(At("Goals/zeeDock"));
    Run(0.2f);
    ASSERT_TRUE(Active("Goals/Gate"));
    EXPECT_TRUE(At("Goals/Gate")->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(MissionSceneTest, TheLastDefeatEndsAnEnemyChunkAndLaterDefeatsCountForNothing) {
    Load(2, 2);
    Accept(2);
    levelTransitions* mission = Mission(2);
    EXPECT_EQ(mission->enemyTempCount, 3);
    // A trigger report during an enemy chunk is ignored.
    completer->Triggered(At("Goals/Gate"));
    Kill("Missions/Mission2/E1");
    Kill("Missions/Mission2/E2");
    Kill("Missions/Mission2/E2");  // a dead man dies once
    EXPECT_EQ(mission->defeatsCounted(), 2);
    EXPECT_EQ(mission->currentLevelChunk, 0);
    Kill("Missions/Mission2/E3");
    EXPECT_EQ(mission->currentLevelChunk, 1);
    EXPECT_EQ(mission->defeatsCounted(), -100);
    mission->oneEnemyDown();  // a report from elsewhere
    EXPECT_EQ(mission->defeatsCounted(), -99);
    Run(2.7f);
    EXPECT_TRUE(gameController::GamePlayOver);
    EXPECT_EQ(playerPrefz::getCash(), 300);
}

TEST_F(MissionSceneTest, AChunkOfRuleNoneWaitsForItsScriptAndHidesTheDirectionLine) {
    Load(3, 3);
    Accept(3);
    levelTransitions* mission = Mission(3);
    EXPECT_EQ(mission->enemyTempCount, 2);
    Kill("Gang/G1");
    Kill("Gang/G2");
    Run(0.2f);
    EXPECT_EQ(mission->currentLevelChunk, 1);
    EXPECT_FALSE(Active("Line"));
    // Triggers and defeats (against the -100 left behind) do not end it.
    completer->Triggered(At("Goals/Gate"));
    for (int i = 0; i < 5; ++i) mission->oneEnemyDown();
    Run(5);
    EXPECT_EQ(mission->currentLevelChunk, 1);
    EXPECT_FALSE(gameController::GamePlayOver);
}

TEST_F(MissionSceneTest, TheNextChunkWaitsForARunningDialogue) {
    bool dialogue = true;
    levelTransitions::dialogueRunning = [&] { return dialogue; };
    Load(1);
    Accept(1);
    completer->Triggered(At("Goals/zeeDock"));
    Run(3);
    EXPECT_FALSE(Active("Goals/Gate"));
    dialogue = false;
    Run(0.05f);
    EXPECT_TRUE(Active("Goals/Gate"));
}

TEST_F(MissionSceneTest, ARetryInTheSameSceneCountsOnlyTheEnemiesStillStanding) {
    Load(2, 2);
    Accept(2);
    Kill("Missions/Mission2/E1");
    // The mission is lost (time over) and offered again.
    gc->LevelFailed_openWorld();
    gc->resumeGameAfterMissionFailed();
    Accept(2);
    levelTransitions* mission = Mission(2);
    EXPECT_EQ(mission->enemyTempCount, 2);
    Kill("Missions/Mission2/E2");
    Kill("Missions/Mission2/E3");
    Run(2.7f);
    EXPECT_TRUE(gameController::GamePlayOver);
    EXPECT_EQ(playerPrefz::getCash(), 300);

    // All of them down before the mission failed: the retry's enemy chunk is over at once.
    playerPrefz::setCash(0);
    Load(2, 2);
    Accept(2);
    for (const char* e : {"E1", "E2", "E3"}) Kill(std::string("Missions/Mission2/") + e);
    gc->LevelFailed_openWorld();  // before the 2.5 s pass
    gc->resumeGameAfterMissionFailed();
    Accept(2);
    Run(2.7f);
    EXPECT_TRUE(gameController::GamePlayOver);
    EXPECT_EQ(playerPrefz::getCash(), 300);
}

TEST_F(MissionSceneTest, WholeMissionCountsOfChainedMissionsEachPassTheirMission) {
    // The completer's own count, wired in scene data instead of the chunk's: after mission 2
    // passed through it, mission 3 passes through it too.
    Load(2, 2);
    Accept(2);
    for (int i = 0; i < 3; ++i) completer->oneEnemyDown();
    Run(3.6f);
    EXPECT_TRUE(gameController::GamePlayOver);
    EXPECT_EQ(playerPrefz::getCash(), 300);
    gc->resumeGameAfterMission();
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 3);
    Accept(3);
    EXPECT_FALSE(gameController::GamePlayOver);
    completer->oneEnemyDown();
    completer->oneEnemyDown();
    Run(3.6f);
    EXPECT_TRUE(gameController::GamePlayOver);
    EXPECT_EQ(playerPrefz::getCash(), 500);
}

TEST_F(MissionSceneTest, BadChunkDataIsReportedWithTheMissionsPath) {
    json scene = MissionScene();
    scene["objects"][12]["children"][0]["components"][0]["fields"]["levelC"]["levelChunks"] = {
        {{"enum_v", 7}}, {{"enum_v", "trigger"}}, {{"enum_v", "enemyCountInTransformOpt"}}};
    Load(1, 1, scene);
    Accept(1);
    EXPECT_TRUE(engine::Log::Contains("Missions/Mission1: chunk 0 has the unknown rule 7"));
    EXPECT_TRUE(engine::Log::Contains("Missions/Mission1: chunk 1 waits for a trigger but names none"));
    EXPECT_TRUE(engine::Log::Contains("Missions/Mission1: chunk 2 counts the enemies of a parent but names none"));
}

}  // namespace
}  // namespace missions_test
