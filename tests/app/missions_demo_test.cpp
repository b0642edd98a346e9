// The demo's mission chapter on the shipped main scene, through input only: its steps in order,
// with the rewards and the opened levels it reports, and no error on the way.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/demo_missions.h"
#include "tests/game/services/loopback_services.h"

TEST(MissionsShowcase, PlaysMissionOneFailsTheTimedMissionAndPassesItOnTheRetry) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "hallpass-missions-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path out = pattern;
    services_test::LoopbackServices services;  // the game's back end, as ./run demo starts it
    std::vector<std::string> lines;
    const int code = hallpass::app::RunMissionsShowcase(out, [&](const std::string& l) { lines.push_back(l); });
    std::filesystem::remove_all(out);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    EXPECT_EQ(code, 0) << all;
    const char* expected[] = {"fresh install: CASH 0, OPENLEVELS 1, CURRENTLEVEL1 1",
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
                              "continue: marker 3 stands (yes)"};
    size_t at = 0;
    for (const char* e : expected) {
        const size_t found = all.find(e, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << e << "\n" << all;
        at = found;
    }
    EXPECT_EQ(all.find("error:"), std::string::npos) << all;
    EXPECT_EQ(all.find("missions:"), std::string::npos) << all;
}
