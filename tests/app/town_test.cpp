// The demo's town chapter on its shipped scene, through input only: the stick brings the player to
// the enemy, which chases it round the town hall; the fight ends with the enemy dead once and the
// player hurt; a drink and the full map are tapped on the HUD.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/demo_town.h"

TEST(TownShowcase, TheFightPlaysOutThroughTheStickAndTheButtons) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "hallpass-town-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path out = pattern;
    std::vector<std::string> lines;
    const int code = hallpass::app::RunTownShowcase(out, [&](const std::string& l) { lines.push_back(l); });
    std::filesystem::remove_all(out);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    EXPECT_EQ(code, 0) << all;
    const char* expected[] = {"enemy chasing", "the stick brought the player to the enemy", "minimap: following the player (its arrow at the map's centre: 0, 0)",
                              "enemy dead (death event raised 1 time)", "tapped Drink: health", "tapped Map: the full map",
                              "tapped Map again: the small map is back"};
    size_t at = 0;
    for (const char* e : expected) {
        const size_t found = all.find(e, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << e << "\n" << all;
        at = found;
    }
    EXPECT_EQ(all.find("error:"), std::string::npos) << all;
    EXPECT_EQ(all.find("player health 200 of 200"), std::string::npos) << "the player lost health in the fight\n" << all;
}
