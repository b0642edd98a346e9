// The energy drinks on the gameplay HUD of the shipped main scene, tapped as a player does: they
// heal only below the limit, and each one drunk leaves one fewer on the button and in the store.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "mission_flow.h"

namespace flows {
namespace {

class DrinksFlowTest : public MissionFlowTest {
protected:
    static float Health() { return Player()->GetComponent<character::HealthController>()->currentHealth(); }
    static std::string CountOf(const std::string& button) {
        return At(Hud("OnFoot/" + button + "/Count"))->GetComponent<engine::Text>()->text;
    }
};

TEST_F(DrinksFlowTest, ADrinkHealsOnlyBelowTheLimitAndEachOneDrunkIsGone) {
    SavedProgress(4, 4);
    // Two of drink 1 and one of drink 2 bought in the shop on an earlier launch.
    engine::PlayerPrefs::SetInt("ITEMSPurc1", 10);
    engine::PlayerPrefs::SetInt("ITEMS1", 2);
    engine::PlayerPrefs::SetInt("ITEMSPurc2", 10);
    engine::PlayerPrefs::SetInt("ITEMS2", 1);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    ASSERT_TRUE(Active(Hud("OnFoot/Drink1")));
    ASSERT_TRUE(Active(Hud("OnFoot/Drink2")));
    EXPECT_EQ(CountOf("Drink1"), "x2");
    EXPECT_EQ(CountOf("Drink2"), "x1");

    // Unhurt: the tap changes nothing.
    const float full = Health();
    Click(Hud("OnFoot/Drink1"));
    world_->Frame(kFrame);
    EXPECT_EQ(Health(), full);
    EXPECT_EQ(playerPrefz::getThisItem(1), 2);
    EXPECT_EQ(CountOf("Drink1"), "x2");

    // The drunkards of mission 4 beat the player below the limit; standing there, no blows back.
    ASSERT_TRUE(WalkTo(std::string(kOffer) + "Marker4", 0.5f));
    world_->Frame(kFrame);
    Click(std::string(kCanvas) + "Offer/Yes");
    ASSERT_TRUE(WalkTo(std::string(kStages) + "Mission4/Drunkard1", 1.2f));
    ASSERT_TRUE(RunUntil([this] { return Health() < 120; }, 40)) << "health " << Health();

    // Drink 2 (100) outweighs any blow in the frame of the tap; it was the last one.
    float before = Health();
    Click(Hud("OnFoot/Drink2"));
    world_->Frame(kFrame);
    EXPECT_GT(Health(), before + 80);
    EXPECT_EQ(playerPrefz::getThisItem(2), 0);
    EXPECT_FALSE(Active(Hud("OnFoot/Drink2"))) << "none left: the button goes";

    ASSERT_TRUE(RunUntil([this] { return Health() < 140; }, 40)) << "health " << Health();
    before = Health();
    Click(Hud("OnFoot/Drink1"));
    world_->Frame(kFrame);
    EXPECT_GT(Health(), before + 30);
    EXPECT_EQ(playerPrefz::getThisItem(1), 1);
    EXPECT_EQ(CountOf("Drink1"), "x1");
    EXPECT_TRUE(Active(Hud("OnFoot/Drink1")));
}

}  // namespace
}  // namespace flows
