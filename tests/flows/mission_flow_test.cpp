// The mission loop on the shipped main scene, through the stick, the buttons and taps only.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "mission_flow.h"

namespace flows {
namespace {

std::string TextOf(const std::string& path) { return engine::World::Current().ObjectAtPath(path)->GetComponent<engine::Text>()->text; }

TEST_F(MissionFlowTest, AFreshInstallPlaysMissionOneAtOnceAndItsPassPaysAndOpensTheNext) {
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    // Mission 1 runs without its offer: its first goal stands, the player at the first place.
    EXPECT_FALSE(Active(std::string(kCanvas) + "Offer"));
    EXPECT_TRUE(Active(std::string(kGoals) + "zeeMarket"));
    EXPECT_TRUE(Active(std::string(kStages) + "Mission1"));
    EXPECT_FALSE(Active(std::string(kStages) + "Mission2"));

    ASSERT_TRUE(WalkTo(std::string(kGoals) + "zeeMarket", 0.5f));
    EXPECT_FALSE(Active(std::string(kGoals) + "zeeMarket"));
    ASSERT_TRUE(Defeat({std::string(kStages) + "Mission1/Thug1", std::string(kStages) + "Mission1/Thug2"}));
    EXPECT_EQ(playerPrefz::getCash(), 0);
    ASSERT_TRUE(RunUntil([] { return Active(Hud("Panels/WinPanel")); }, 3));
    EXPECT_EQ(playerPrefz::getCash(), 200);
    EXPECT_EQ(playerPrefz::getOpenLevels(), 2);
    EXPECT_EQ(TextOf(Hud("Panels/WinPanel/Reward")), "200");
    EXPECT_EQ(TextOf(Hud("Panels/WinPanel/MissionEnd")), "Harbour welcome");

    Click(Hud("Panels/WinPanel/Continue"));
    world_->Frame(kFrame);
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 2);
    EXPECT_FALSE(Active(Hud("Panels/WinPanel")));
    EXPECT_TRUE(Active(std::string(kOffer) + "Marker2"));
    EXPECT_FALSE(Active(std::string(kOffer) + "Marker1"));
}

}  // namespace
}  // namespace flows
