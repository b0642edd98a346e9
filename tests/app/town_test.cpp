// The demo's town chapter on its shipped scene, through input only: the stick brings the player to
// the enemy, which chases it round the town hall; the fight ends with the enemy dead once and the
// player hurt; a drink and the full map are tapped on the HUD.
#include <gtest/gtest.h>

#include <string>

#include "app/demo_town.h"
#include "tests/app/chapter_transcript.h"

TEST(TownShowcase, TheFightPlaysOutThroughTheStickAndTheButtons) {
    const app_test::ChapterRun run = app_test::RunChapter("town", hallpass::app::RunTownShowcase);
    const std::string& all = run.transcript;
    EXPECT_EQ(run.code, 0) << all;
    EXPECT_TRUE(app_test::InOrder(all, {
        "enemy chasing", "the stick brought the player to the enemy", "minimap: following the player (its arrow at the map's centre: 0, 0)",
        "enemy dead (death event raised 1 time)", "tapped Drink: health", "tapped Map: the full map",
        "tapped Map again: the small map is back"}));
    EXPECT_EQ(all.find("error:"), std::string::npos) << all;
    EXPECT_EQ(all.find("player health 200 of 200"), std::string::npos) << "the player lost health in the fight\n" << all;
}
