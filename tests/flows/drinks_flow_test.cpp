// The energy drinks on the gameplay HUD of the shipped main scene, tapped as a player does: they
// heal only below the limit, and each one drunk leaves one fewer on the button and in the store.
// What the shop stored as worn shows on the player.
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

TEST_F(DrinksFlowTest, TheGlovesAndTheWornItemsShowOnThePlayerAsStored) {
    struct Case {
        const char* what;
        int weapon, cap, sunglasses;  // "WEAPONS"; "ITEMS3", "ITEMS4" (both bought)
        bool gloves;
    } cases[] = {
        {"gloves equipped, the cap worn, the sunglasses taken off", 1, 1, 0, true},
        {"the gloves unequipped, the sunglasses worn", 100, 0, 1, false},
        {"another weapon, both worn", 3, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SavedProgress(1, 1);
        engine::PlayerPrefs::SetInt("WEAPONSPurc1", 10);
        engine::PlayerPrefs::SetInt("WEAPONS", c.weapon);
        engine::PlayerPrefs::SetInt("ITEMSPurc3", 10);
        engine::PlayerPrefs::SetInt("ITEMS3", c.cap);
        engine::PlayerPrefs::SetInt("ITEMSPurc4", 10);
        engine::PlayerPrefs::SetInt("ITEMS4", c.sunglasses);
        LaunchToMenu();
        ASSERT_TRUE(PlayUntilReady());
        const std::string model = std::string(kPlayer) + "/Model/";
        EXPECT_EQ(Active(model + "LeftArm/Glove"), c.gloves);
        EXPECT_EQ(Active(model + "RightArm/Glove"), c.gloves);
        EXPECT_EQ(Active(model + "Head/Cap"), c.cap > 0);
        EXPECT_EQ(Active(model + "Head/Sunglasses"), c.sunglasses > 0);
        EXPECT_FALSE(Active(Hud("OnFoot/Drink1"))) << "no drinks owned";
    }
}

}  // namespace
}  // namespace flows
