// The mission loop on the shipped main scene, through the stick, the buttons and taps only.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/missions/timeController.h"
#include "mission_flow.h"

namespace flows {
namespace {

using engine::Vector3;

// Neither the object nor its component is checked before use, so the path must name an existing
// object that carries a Text. The object need not be active: a test below reads the clock's text
// after the timer is hidden.
std::string TextOf(const std::string& path) { return engine::World::Current().ObjectAtPath(path)->GetComponent<engine::Text>()->text; }
// These helpers only join strings and add no separator, so each prefix constant must already end
// where the name begins. The name may go deeper than one step, as in Stage("Mission1/Thug1").
std::string Goal(const char* name) { return std::string(MissionFlowTest::kGoals) + name; }
std::string Stage(const char* name) { return std::string(MissionFlowTest::kStages) + name; }
// The number is the mission's own, counted from 1: Marker(2) is the offer prefix followed by
// "Marker2".
std::string Marker(int n) { return std::string(MissionFlowTest::kOffer) + "Marker" + std::to_string(n); }
std::string Canvas(const char* name) { return std::string(MissionFlowTest::kCanvas) + name; }
// The cast turns std::count's signed result into size_t, so it compares with literals such as 1u
// without a signedness mismatch.
size_t Count(const std::vector<std::string>& list, const std::string& value) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), value));
}

// Mission 2's way round: the bell at the crossroads, along the quay to the pier, the lighthouse.
constexpr Vector3 kPierFoot{12, 0, 25};

// No progress is stored first, unlike in the other tests: mission 1 must start by itself, and the
// cash counts up from 0.
TEST_F(MissionFlowTest, AFreshInstallPlaysMissionOneAtOnceAndItsPassPaysAndOpensTheNext) {
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    // Mission 1 runs without its offer: its first goal stands, the player at the first place.
    EXPECT_FALSE(Active(Canvas("Offer")));
    EXPECT_TRUE(Active(Goal("zeeMarket")));
    EXPECT_TRUE(Active(Stage("Mission1")));
    EXPECT_FALSE(Active(Stage("Mission2")));
    EXPECT_TRUE(Active("Gameplay/Effects/DirectionLine"));

    ASSERT_TRUE(WalkTo(Goal("zeeMarket"), 0.5f));
    EXPECT_FALSE(Active(Goal("zeeMarket")));
    ASSERT_TRUE(Defeat({Stage("Mission1/Thug1"), Stage("Mission1/Thug2")}));
    // Checked before the win panel is awaited: the reward comes with the panel and not with the
    // last blow.
    EXPECT_EQ(playerPrefz::getCash(), 0);
    ASSERT_TRUE(RunUntil([] { return Active(Hud("Panels/WinPanel")); }, 3));
    // From 0 to exactly 200, so a reward paid twice would show here as 400.
    EXPECT_EQ(playerPrefz::getCash(), 200);
    EXPECT_EQ(playerPrefz::getOpenLevels(), 2);
    EXPECT_EQ(TextOf(Hud("Panels/WinPanel/Reward")), "200");
    EXPECT_EQ(TextOf(Hud("Panels/WinPanel/MissionEnd")), "Harbour welcome");

    // The next mission is already open while the panel stands. What is checked after Continue is
    // that the current level has moved to 2 and that the marker has moved with it.
    Click(Hud("Panels/WinPanel/Continue"));
    world_->Frame(kFrame);
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 2);
    EXPECT_FALSE(Active(Hud("Panels/WinPanel")));
    EXPECT_TRUE(Active(Marker(2)));
    EXPECT_FALSE(Active(Marker(1)));
    EXPECT_TRUE(Active("Gameplay/Effects/DirectionLine"));
}

// Follows mission 2 through its goals in order, trying one too early on the way. The walk has to
// reach the bell before the clock is looked at, because the bell is what starts it.
TEST_F(MissionFlowTest, TheOfferAtAMarkerStartsTheStagesInOrderAndTheClockStopsAtTheLastTrigger) {
    SavedProgress(2, 2);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    EXPECT_FALSE(Active(Canvas("Offer")));
    ASSERT_TRUE(WalkTo(Marker(2), 0.5f));
    // The offer opens in the frame after the arrival, so it must not be expected straight after
    // the walk.
    world_->Frame(kFrame);
    ASSERT_TRUE(Active(Canvas("Offer")));
    EXPECT_EQ(TextOf(Canvas("Offer/Title")), "Beat the clock");
    EXPECT_EQ(TextOf(Canvas("Offer/Reward")), "300");
    // Both records are emptied just before Yes, so the interstitial list below holds only what Yes
    // caused, and the log check at the end covers the whole mission.
    probe_.Clear();
    engine::Log::Clear();
    Click(Canvas("Offer/Yes"));
    // The whole list is compared, so a second interstitial or one for another placement fails as
    // well as a missing one.
    EXPECT_EQ(probe_.Interstitials(), std::vector<std::string>{"Level_Start"});
    EXPECT_FALSE(Active(Canvas("Offer")));
    EXPECT_FALSE(Active(Marker(2)));
    ASSERT_TRUE(Active(Goal("zeeBell")));
    EXPECT_FALSE(Active(Goal("zeeOffice")));

    // Past the harbour office first: its trigger belongs to the last stage and is not there yet.
    ASSERT_TRUE(WalkToPoint({5, 0, 21}));
    // The office goal is still inactive here, so the walk aims at its position. The short run
    // after it gives a trigger that was there by mistake time to act.
    ASSERT_TRUE(WalkToPoint(At(Goal("zeeOffice"))->transform().position(), 0.5f));
    RunSeconds(0.3f);
    EXPECT_TRUE(Active(Goal("zeeBell")));
    EXPECT_FALSE(Active(Hud("Timer")));

    ASSERT_TRUE(WalkTo(Goal("zeeBell"), 0.5f));
    RunSeconds(0.2f);
    EXPECT_TRUE(Active(Goal("zeeLighthouse")));
    // The clock starts at the bell.
    ASSERT_TRUE(Active(Hud("Timer")));
    // The expected text depends on the 0.2 s run above: a noticeably longer wait would let the
    // clock count past 44.
    EXPECT_EQ(TextOf(Hud("Timer/Time")), "44");
    ASSERT_TRUE(WalkToPoint(kPierFoot));
    ASSERT_TRUE(WalkTo(Goal("zeeLighthouse"), 0.5f));
    ASSERT_TRUE(WalkToPoint(kPierFoot));
    ASSERT_TRUE(WalkTo(Goal("zeeOffice"), 0.5f));
    RunSeconds(0.2f);
    // ... and stops at the office, where the last stage begins.
    EXPECT_FALSE(Active(Hud("Timer")));
    ASSERT_TRUE(WalkTo(Goal("zeeDesk"), 0.5f));
    ASSERT_TRUE(RunUntil([] { return Active(Hud("Panels/WinPanel")); }, 3));
    EXPECT_EQ(playerPrefz::getCash(), 300);
    EXPECT_EQ(playerPrefz::getOpenLevels(), 3);
    // The clock stopped with the stages: nothing fails the open world later.
    Click(Hud("Panels/WinPanel/Continue"));
    // Longer than the 44 seconds shown at the bell, so a clock still running unseen would reach
    // its end in this time and bring up the failure.
    RunSeconds(45);
    EXPECT_FALSE(Active(Canvas("Failed")));
    EXPECT_FALSE(engine::Log::Contains("Level is fail"));
}

// Runs the clock out on the second goal, then plays the same mission to its end, to show that
// nothing of the failed try stays behind.
TEST_F(MissionFlowTest, ATimedMissionRunOutShowsTheFailureAndTryAgainPassesIt) {
    SavedProgress(2, 2);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    ASSERT_TRUE(WalkTo(Marker(2), 0.5f));
    world_->Frame(kFrame);
    Click(Canvas("Offer/Yes"));
    ASSERT_TRUE(WalkTo(Goal("zeeBell"), 0.5f));
    ASSERT_TRUE(WalkToPoint(kPierFoot));
    ASSERT_TRUE(WalkTo(Goal("zeeLighthouse"), 0.5f));
    RunSeconds(0.2f);
    ASSERT_TRUE(Active(Hud("Timer")));
    // The player waits at the lighthouse until the time is over.
    ASSERT_TRUE(RunUntil([] { return Active(Canvas("Failed")); }, 41));
    EXPECT_EQ(TextOf(Canvas("Failed/Title")), "MISSION FAILED");
    // The text is read although the timer itself is hidden by now: the clock has to write its last
    // 0 before it goes.
    EXPECT_EQ(TextOf(Hud("Timer/Time")), "0");
    EXPECT_FALSE(Active(Hud("Timer")));
    EXPECT_FALSE(Active(Hud("PauseBtn")));
    // The failure pays nothing, so the 300 at the end of the test is one full reward for the
    // second try.
    EXPECT_EQ(playerPrefz::getCash(), 0);

    Click(Canvas("Failed/TryAgain"));
    world_->Frame(kFrame);
    EXPECT_FALSE(Active(Canvas("Failed")));
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 2);
    // Try again leads back to the marker, not straight to the bell, so the offer must be accepted
    // once more. An ASSERT, as the walk below needs this marker.
    ASSERT_TRUE(Active(Marker(2)));
    EXPECT_FALSE(Active(Goal("zeeLighthouse")));
    // The same mission again, from its marker, to its end.
    ASSERT_TRUE(WalkToPoint(kPierFoot));
    ASSERT_TRUE(WalkTo(Marker(2), 0.5f));
    world_->Frame(kFrame);
    Click(Canvas("Offer/Yes"));
    ASSERT_TRUE(Active(Goal("zeeBell")));
    ASSERT_TRUE(WalkTo(Goal("zeeBell"), 0.5f));
    ASSERT_TRUE(WalkToPoint(kPierFoot));
    ASSERT_TRUE(WalkTo(Goal("zeeLighthouse"), 0.5f));
    ASSERT_TRUE(WalkToPoint(kPierFoot));
    ASSERT_TRUE(WalkTo(Goal("zeeOffice"), 0.5f));
    ASSERT_TRUE(WalkTo(Goal("zeeDesk"), 0.5f));
    ASSERT_TRUE(RunUntil([] { return Active(Hud("Panels/WinPanel")); }, 3));
    EXPECT_EQ(playerPrefz::getCash(), 300);
}

// Guards the count of the dead: with two of three down, a blow that counted the first man again
// would make three and pass the mission too early.
TEST_F(MissionFlowTest, AnEnemyMissionPassesOnItsLastDeathOnly) {
    SavedProgress(4, 4);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    ASSERT_TRUE(WalkTo(Marker(4), 0.5f));
    world_->Frame(kFrame);
    Click(Canvas("Offer/Yes"));
    const std::vector<std::string> drunkards = {Stage("Mission4/Drunkard1"), Stage("Mission4/Drunkard2"),
                                                Stage("Mission4/Drunkard3")};
    ASSERT_TRUE(Defeat({drunkards[0], drunkards[1]}));
    // Blows on a man already down count for nothing.
    ASSERT_TRUE(WalkTo(drunkards[0], 1.2f));
    Hold(Hud("OnFoot/Attack"), true);
    RunSeconds(2);
    Hold(Hud("OnFoot/Attack"), false);
    // As long as the limit the tests give the win panel to appear, so a wrongly passed mission
    // would show it by now.
    RunSeconds(3);
    EXPECT_FALSE(Active(Hud("Panels/WinPanel")));
    // Round the fallen and the inn's corner first: straight from the fallen man the stick can
    // walk into the inn's wall, out of the third one's sight.
    ASSERT_TRUE(WalkToPoint({21.5f, 0, -22.5f}, 1.0f));
    ASSERT_TRUE(WalkToPoint({21.5f, 0, -27.5f}, 1.0f));
    ASSERT_TRUE(WalkToPoint({27, 0, -27.5f}, 1.0f));
    ASSERT_TRUE(Defeat({drunkards[2]}));
    ASSERT_TRUE(RunUntil([] { return Active(Hud("Panels/WinPanel")); }, 3));
    EXPECT_EQ(playerPrefz::getCash(), 450);
}

TEST_F(MissionFlowTest, AFallIntoTheHarbourFailsOnceAsDrowned) {
    SavedProgress(2, 2);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    // Emptied after the launch, so the counts below hold only what the fall causes.
    probe_.Clear();
    engine::Log::Clear();
    // Off the quay's edge into the basin.
    ASSERT_TRUE(WalkToPoint({4, 0, 40}, 0.8f, 10, [] { return Active(Hud("Panels/FailPanel")); }));
    // The panel is already up. The extra second lets a repeated failure show itself in the two
    // counts.
    RunSeconds(1);
    EXPECT_TRUE(Active(Hud("Panels/FailPanel")));
    EXPECT_EQ(TextOf(Hud("Panels/FailPanel/TextFailedMessage")), "Player is drowned !");
    EXPECT_EQ(Count(probe_.Interstitials(), "Game_Over"), 1u);
    size_t failures = 0;
    // Each match adds 1. The whole text is compared, so a longer line that merely contains the
    // word does not count.
    for (const auto& l : engine::Log::Lines()) failures += l.text == "failed";
    EXPECT_EQ(failures, 1u);
    // Time stands still behind the panel. Restart must set the scale back to 1, or the player
    // could not move again.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Restart puts the player back at the level's start, on dry land.
    Click(Hud("Panels/FailPanel/Restart"));
    world_->Frame(kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Time for a player put back over the water to fall: the height check after it would then
    // fail.
    RunSeconds(1.5f);
    EXPECT_GT(Player()->transform().position().y, -0.1f);
    EXPECT_LT(Player()->transform().position().z, 30.0f);
    EXPECT_FALSE(Active(Hud("Panels/FailPanel")));
}

// Three cases on one running clock: a full stop, the map's slow-down, and a map closed before its
// slow-down begins.
TEST_F(MissionFlowTest, PauseStopsTimeAndTheClockAndTheMapSlowsItUntilResumed) {
    SavedProgress(2, 2);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    ASSERT_TRUE(WalkTo(Marker(2), 0.5f));
    world_->Frame(kFrame);
    Click(Canvas("Offer/Yes"));
    ASSERT_TRUE(WalkTo(Goal("zeeBell"), 0.5f));
    ASSERT_TRUE(WalkToPoint(kPierFoot));
    ASSERT_TRUE(WalkTo(Goal("zeeLighthouse"), 0.5f));
    RunSeconds(0.5f);
    ASSERT_TRUE(Active(Hud("Timer")));

    Click(Hud("PauseBtn"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float left = timeController::time;
    const std::string shown = TextOf(Hud("Timer/Time"));
    RunSeconds(3);
    // Exact equality is right here: at time scale 0 no frame takes anything off the clock.
    EXPECT_EQ(timeController::time, left);
    EXPECT_EQ(TextOf(Hud("Timer/Time")), shown);
    Click(Hud("PausePanel/Resume"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    RunSeconds(1);
    // One second at full speed, with 0.1 s allowed for the frames' grain: from 30 left, the clock
    // must be under 29.1.
    EXPECT_LT(timeController::time, left - 0.9f);

    Click(Hud("MapBtn"));
    // The slow-down comes half a second after the map opens, so the wait has to be longer than
    // that.
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.035f);
    Click(Hud("MapClose"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Closed again before its half second: play does not slow down afterwards.
    Click(Hud("MapBtn"));
    RunSeconds(0.2f);
    Click(Hud("MapClose"));
    // Runs well past the half second at which the closed map would have slowed time, so a
    // slow-down still pending would show.
    RunSeconds(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MissionFlowTest, QuittingInTheMiddleOfLevelThreeComesBackToTheSavedPlaceAndYaw) {
    SavedProgress(3, 3);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    ASSERT_TRUE(WalkToPoint({-8, 0, -6}, 0.8f));
    ASSERT_TRUE(WalkToPoint({-12, 0, -3}, 0.8f));
    // Lets the player come to rest first: the place is compared to within 0.01 after the next
    // launch.
    RunSeconds(1);
    const Vector3 place = Player()->transform().position();
    const float yaw = Player()->transform().eulerAngles().y;
    // Nothing is saved by hand: the quit is the last thing the game hears before the new launch.
    world_->NotifyQuit();

    Launch();
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10));
    ASSERT_TRUE(PlayUntilReady());
    EXPECT_LT(glm::length(Player()->transform().position() - place), 0.01f);
    const Vector3 euler = Player()->transform().eulerAngles();
    // The remainder takes the difference round the circle: 359.95 against 0.02 differs by 359.93,
    // which becomes -0.07 and passes.
    EXPECT_NEAR(std::remainder(euler.y - yaw, 360.0f), 0, 0.1f);
    // Only the yaw is restored; the player must stand upright, with no tilt about the other two
    // axes.
    EXPECT_NEAR(std::remainder(euler.x, 360.0f), 0, 0.01f);
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0, 0.01f);
    EXPECT_TRUE(Active(Marker(3)));
}

TEST_F(MissionFlowTest, TheMissionListPlaysAnOpenedMissionAgain) {
    SavedProgress(3, 3, 1200);
    LaunchToMenu();
    WaitForTheMenu();
    Click("MenuCanvas/MainMenu/Missions");
    const std::string list = "MenuCanvas/MainMenu/MissionList/";
    EXPECT_EQ(TextOf(list + "Cash"), "1200");
    // With three levels open, entries 1 to 3 show and 4 to 7 stay hidden. The index is printed to
    // name the entry that fails.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(Active(list + "Content/Entry" + std::to_string(i)), i <= 3) << i;
    EXPECT_EQ(TextOf(list + "Content/Entry2/Text"), "2. Beat the clock");
    // The entry only selects the mission and changes the title; the button after it starts the
    // play, taking the current level from 3 back to 2.
    Click(list + "Content/Entry2");
    EXPECT_EQ(TextOf(list + "Title"), "Beat the clock");
    Click(list + "TryAgain");
    world_->Frame(kFrame);
    EXPECT_TRUE(InGameplayMode());
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 2);
    ASSERT_TRUE(RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3));
    RunSeconds(1);
    EXPECT_TRUE(Active(Marker(2)));
    // At the start point of level 2.
    EXPECT_LT(glm::length(Player()->transform().position() - Vector3(6, 0, -10)), 0.3f);
}

// Each case stores a plain progress, damages it, launches and then plays a little, since a
// reported value is not enough if the player cannot walk.
TEST_F(MissionFlowTest, DamagedOrOddSavedValuesAreReportedAndTheGameStaysPlayable) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        int level, open;
        // Runs after the progress is stored and before the launch, so it can overwrite what was
        // just saved.
        std::function<void()> damage;
        const char* logged;  // nullptr: nothing to report
        int missionAfter;    // the mission whose marker or goal stands; 0 none
    } cases[] = {
        {"a negative current level", -3, 1, [] {}, "the stored current level -3 is not a level", 1},
        {"a level past the last mission", 12, 12, [] {}, "no marker for mission 12", 0},
        {"a saved place that is not a number", 3, 3,
         [] {
             for (const char* k : {"locSave1", "locSave2", "locSave3", "locSave4", "locSave5", "locSave6"})
                 engine::PlayerPrefs::SetFloat(k, nan);
         },
         "saved place is not a number", 3},
        {"stats and cash at the top of 32 bits", 2, 2,
         [] {
             for (const char* k : {"cpe_strength", "cpe_stamina", "cpe_charm", "cpe_respect"}) engine::PlayerPrefs::SetInt(k, top);
             // Five below the largest 32-bit value: any payment above 5 would no longer fit.
             engine::PlayerPrefs::SetInt("CASH", top - 5);
         },
         nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedProgress(c.level, c.open);
        c.damage();
        LaunchToMenu();
        ASSERT_TRUE(PlayUntilReady());
        if (c.logged) EXPECT_TRUE(engine::Log::Contains(c.logged));
        // Mission 1 starts without an offer, so its first goal stands in place of a marker. With 0
        // neither line checks anything.
        if (c.missionAfter == 1) EXPECT_TRUE(Active(Goal("zeeMarket")));
        if (c.missionAfter > 1) EXPECT_TRUE(Active(Marker(c.missionAfter)));
        // The player walks where the stick says, on dry land.
        const Vector3 from = Player()->transform().position();
        // Checked before the walk, whose target is reckoned from this position and would itself be
        // no number.
        EXPECT_TRUE(std::isfinite(from.x) && std::isfinite(from.z));
        EXPECT_TRUE(WalkToPoint(from + Vector3(3, 0, -3), 0.5f, 10));
        EXPECT_GT(Player()->transform().position().y, -0.1f);
        // The cases share one store, so it is emptied here: otherwise one case's damaged values
        // would reach the next.
        store_.Relaunch();
        engine::PlayerPrefs::DeleteAll();
    }
}

}  // namespace
}  // namespace flows
