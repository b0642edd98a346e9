// The gameplay controller's outcomes on the small mission world: rewards, opened levels, the rate
// prompt, the guards against running twice, the charm, the continue steps and the start point.
#include "game/missions/gameController.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "game/missions/timeController.h"
#include "mission_scene.h"

namespace missions_test {
namespace {

TEST_F(MissionSceneTest, ClassicPassesPayTheLevelRewardAndOpenTheNextLevelOnce) {
    Load(1, 1);
    gc->LevelPassed();
    EXPECT_EQ(playerPrefz::getOpenLevels(), 2);
    EXPECT_EQ(playerPrefz::getCash(), 150);
    gc->LevelPassed();  // the game is over already
    EXPECT_EQ(playerPrefz::getCash(), 150);
    // Level 1 again, now below the opened levels.
    Load(1, 2);
    gc->LevelPassed();
    EXPECT_EQ(playerPrefz::getOpenLevels(), 2);
    EXPECT_EQ(playerPrefz::getCash(), 300);
    Load(3, 3);
    gc->LevelPassed();
    EXPECT_EQ(playerPrefz::getCash(), 550);  // level 3 pays 250
}

TEST_F(MissionSceneTest, OpenWorldPassesOpenTheNextLevelAndShowTheRatePromptOnItsLevels) {
    struct Case {
        int level, open;
        int openAfter, levelAfter;
        bool rate;
        int charm;
    } cases[] = {
        {1, 1, 2, 2, false, 0},  // no charm for mission 1
        {2, 4, 4, 2, false, 1},
        {4, 4, 5, 5, false, 1},  // the rate level is reached after the check
        {5, 5, 6, 6, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.level));
        engine::PlayerPrefs::SetInt("cpe_charm", 0);
        Load(c.level, c.open);
        gc->LevelPassed_openWorld();
        gc->LevelPassed_openWorld();  // before the continue button: nothing
        EXPECT_EQ(playerPrefz::getOpenLevels(), c.openAfter);
        EXPECT_EQ(gc->currentLevel, c.levelAfter);
        EXPECT_EQ(Active("Rate"), c.rate);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("cpe_charm"), c.charm);
        EXPECT_TRUE(gameController::pressOnlyOneTime);
        EXPECT_FALSE(missionSelect::currentlyInMission);
    }
}

TEST_F(MissionSceneTest, MissionRewardsComeFromTheDescriptionsElseFromTheLevel) {
    Load(1, 1);
    gc->LevelPassed_openWorld();
    EXPECT_EQ(playerPrefz::getCash(), 500);
    // Mission 9 has no description: the level's reward, from the level after the opening.
    playerPrefz::setCash(0);
    Load(9, 9);
    gc->LevelPassed_openWorld();
    EXPECT_EQ(playerPrefz::getCash(), 10 * 50 + 100);
    EXPECT_TRUE(engine::Log::Contains("there is no mission 9"));
}

TEST_F(MissionSceneTest, TheContinueStepsRunOncePerMissionEnd) {
    Load(2, 2);
    Accept(2);
    gc->LevelPassed_openWorld();
    gc->resumeGameAfterMission();
    gc->resumeGameAfterMission();
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 3);
    EXPECT_FALSE(gameController::GamePlayOver);
    EXPECT_EQ(probe.Events(), (std::vector<std::string>{"mission_2_accept_yes", "Mission_2_Complete"}));
    // The next marker is offered.
    EXPECT_FALSE(Active("Offer/Marker2"));
    EXPECT_TRUE(Active("Offer/Marker3"));

    probe.Clear();
    Accept(3);
    gc->LevelFailed_openWorld();
    EXPECT_TRUE(Active("FailedCanvas"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // the open world keeps running
    gc->resumeGameAfterMissionFailed();
    gc->resumeGameAfterMissionFailed();
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 3);
    EXPECT_TRUE(gameController::GamePlayOver);  // until the marker's offer
    EXPECT_TRUE(Active("Offer/Marker3"));
    EXPECT_EQ(probe.Events(), (std::vector<std::string>{"mission_3_accept_yes", "Mission_3_Failed"}));
    offer->Triggered(At("Offer/Marker3"));
    EXPECT_FALSE(gameController::GamePlayOver);
}

TEST_F(MissionSceneTest, OneFallIntoTheWaterFailsOnce) {
    Load(2, 2);
    Accept(2);
    // The water volume, then the player's trigger and its portal check, each 0.12 s later.
    gc->LevelFailed_openWorld();
    gc->LevelFailed(gameController::failiures::drowned);
    gc->LevelFailed(gameController::failiures::drowned);
    size_t failures = 0;
    for (const auto& l : engine::Log::Lines()) failures += l.text == "failed";
    EXPECT_EQ(failures, 0u);
    EXPECT_TRUE(Active("FailedCanvas"));
    EXPECT_FALSE(Active("FailedPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Without the water volume's check: the drowning road, once.
    Load(2, 2);
    gc->LevelFailed(gameController::failiures::drowned);
    gc->LevelFailed(gameController::failiures::drowned);
    failures = 0;
    for (const auto& l : engine::Log::Lines()) failures += l.text == "failed";
    EXPECT_EQ(failures, 1u);
    EXPECT_TRUE(Active("FailedPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Time::SetTimeScale(1);
}

TEST_F(MissionSceneTest, TheCountdownEndsWithTheMissionHowEverItEnds) {
    json scene = MissionScene();
    json timerUi = Obj("TimerUI");
    scene["objects"].push_back(timerUi);
    scene["objects"].push_back(Obj("Timer", {Comp("timeController", {{"timerUI", "TimerUI"}})}));
    struct Case {
        const char* how;
        std::function<void(gameController&)> end;
    } cases[] = {
        {"passed", [](gameController& c) { c.LevelPassed_openWorld(); }},
        {"drowned", [](gameController& c) { c.LevelFailed(gameController::failiures::drowned); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Load(2, 2, scene);
        Accept(2);
        auto* timer = At("Timer")->GetComponent<timeController>();
        timer->startTimerLevel(5);
        Run(1);
        c.end(*gc);
        EXPECT_FALSE(timer->isCounting());
        EXPECT_FALSE(Active("TimerUI"));
        engine::Time::SetTimeScale(1);
        gc->resumeGameAfterMission();
        gameController::all_static_zero();  // the next mission's offer
        Run(6);
        EXPECT_FALSE(engine::Log::Contains("Level is fail"));
    }
}

TEST_F(MissionSceneTest, ADrowningAfterAClassicPassStillShowsTheFailurePanel) {
    Load(1, 1);
    gc->LevelPassed();
    gc->LevelFailed(gameController::failiures::drowned);
    EXPECT_TRUE(Active("FailedPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Time::SetTimeScale(1);
}

TEST_F(MissionSceneTest, TheStartRoutinePutsThePlayerAtItsLevelsStartPoint) {
    Load(2, 2);
    engine::GameObject* player = At("Player");
    EXPECT_TRUE(player->activeSelf());  // the selected character is switched on
    Run(0.75f);
    EXPECT_EQ(player->transform().position(), engine::Vector3(0, 0, 0));
    Run(0.1f);
    EXPECT_EQ(player->transform().position(), engine::Vector3(2, 0, 2));
    EXPECT_NEAR(player->transform().eulerAngles().y, 90, 1e-3);

    Load(7, 7);  // no start point for level 7
    Run(1);
    EXPECT_TRUE(engine::Log::Contains("starting position not found"));
    EXPECT_EQ(At("Player")->transform().position(), engine::Vector3(0, 0, 0));
}

TEST_F(MissionSceneTest, StoredValuesOutOfRangeAreRepairedOrReported) {
    // A current level of 0 or below is raised to 1.
    Load(-4, 1);
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 1);
    EXPECT_EQ(gc->currentLevel, 1);
    // A selected character that does not exist plays the first one, and says so.
    engine::PlayerPrefs::SetInt("SelectedPlayer", 5);
    Load(1, 1);
    EXPECT_TRUE(engine::Log::Contains("the selected character 5 is not one of the 1 players"));
    EXPECT_TRUE(At("Player")->activeSelf());
    // Counters at the top of 32 bits stay there.
    engine::PlayerPrefs::SetInt("cpe_charm", std::numeric_limits<int32_t>::max());
    playerPrefz::setCash(std::numeric_limits<int32_t>::max() - 10);
    Load(2, 2);
    gc->LevelPassed_openWorld();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cpe_charm"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(playerPrefz::getCash(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(engine::Log::Contains("charm is at its top already"));
}

}  // namespace
}  // namespace missions_test
