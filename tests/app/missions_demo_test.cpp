// The demo's mission chapter on the shipped main scene, through input only: its steps in order,
// with the rewards and the opened levels it reports, and no error on the way.
#include <gtest/gtest.h>

#include <string>

#include "app/demo_missions.h"
#include "tests/app/chapter_transcript.h"
#include "tests/game/services/loopback_services.h"

TEST(MissionsShowcase, PlaysMissionOneFailsTheTimedMissionAndPassesItOnTheRetry) {
    services_test::LoopbackServices services;  // the game's back end, as ./run demo starts it
    const app_test::ChapterRun run = app_test::RunChapter("missions", hallpass::app::RunMissionsShowcase);
    const std::string& all = run.transcript;
    EXPECT_EQ(run.code, 0) << all;
    EXPECT_TRUE(app_test::InOrder(all, {
        "fresh install: CASH 0, OPENLEVELS 1, CURRENTLEVEL1 1",
        "mission 1 runs at once (offer shown: no); its goal zeeMarket stands: yes",
        "walked to the market: its trigger is gone (yes)",
        "both thugs down",
        "win panel: \"Harbour welcome\", reward 200; CASH 200, OPENLEVELS 2",
        "continue: marker 2 stands (yes), the direction line points at it (yes)",
        "at marker 2: the offer \"Beat the clock\", reward 300",
        "rang the bell: the clock runs",
        "time over: \"MISSION FAILED\", the clock shows 0; CASH 200, OPENLEVELS 2",
        "try again: marker 2 stands again (yes)",
        "the clock stops (shown: no)",
        "passed: \"Beat the clock\", reward 300; CASH 500, OPENLEVELS 3",
        "continue: marker 3 stands (yes)"}));
    EXPECT_EQ(all.find("error:"), std::string::npos) << all;
    EXPECT_EQ(all.find("missions:"), std::string::npos) << all;
}
