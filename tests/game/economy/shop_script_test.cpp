// The sword carousel on a small scene of three swords, over the real store.
#include "game/economy/shop_script.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/playerPrefz.h"
#include "game/core/statics_.h"
#include "tests/game/core/temp_store.h"

namespace economy_test {
namespace {

using nlohmann::json;

// Loads a shop with three swords from JSON and calls the carousel's handlers directly instead of
// tapping buttons. Left and right move the current sword, and the buttons and price shown depend
// on whether that sword is owned or selected. Buying asks first and charges on Yes, which also
// selects the sword and copies its damage and stamina cost into the shared statics. Cash and
// ownership have to be in the store before Load, because the first frame displays them.
json Obj(const std::string& name, json components = json::array(), json children = json::array()) {
    return {{"name", name}, {"components", components}, {"children", children}};
}
json Label(const std::string& name) { return Obj(name, {{{"type", "Text"}}}); }

class SwordShopTest : public ::testing::Test {
protected:
    // The launch values come first because selecting a sword writes to statics that outlive the
    // world; a previous test's sword would otherwise show through.
    void Load() {
        statics_::ResetToLaunchValues();
        world = std::make_unique<engine::World>();
        const std::string s = "Shop/";
        // Prices, weaponInfo and the children of Swords run in parallel and count from 0: index 1
        // is Sword1, costs 500, does 4 damage and uses 2 stamina. Adding a sword means extending
        // all three.
        const json scene = {{"name", "swords"}, {"objects", {
            Obj("Shop", {{{"type", "shop_script"},
                          {"fields", {{"listWeapons", s + "Swords"}, {"pricesWeapons", {0, 500, 900}},
                                      {"weaponInfo", {{{"damage", 2}, {"staminaCost", 1}}, {{"damage", 4}, {"staminaCost", 2}},
                                                      {{"damage", 5}, {"staminaCost", 4}}}},
                                      {"buyButton", s + "Buy"}, {"selectButton", s + "Select"}, {"selected", s + "Selected"},
                                      {"buyPanel", s + "BuyPanel"}, {"buyText", s + "BuyText"}, {"buyMSG", s + "BuyPanel/Message"},
                                      {"myCash", s + "Cash"}, {"listShop", {s + "Swords"}}}}}},
                {Obj("Swords", json::array(), {Obj("Sword0"), Obj("Sword1"), Obj("Sword2")}), Obj("Buy"), Obj("Select"),
                 Obj("Selected"), Obj("BuyPanel", json::array(), {Label("Message")}), Label("BuyText"), Label("Cash")})}}};
        ASSERT_EQ(engine::SceneManager::LoadSceneFromText(scene.dump(), "swords.json"), std::nullopt);
        world->Frame();
        shop = engine::GameObject::Find("Shop")->GetComponent<shop_script>();
    }
    // Paths are relative to Shop, and the result of Find is used unchecked, so callers must name a
    // part that the scene above contains.
    static engine::GameObject* Part(const std::string& path) {
        return &engine::GameObject::Find("Shop")->transform().Find(path)->gameObject();
    }
    static bool On(const std::string& path) { return Part(path)->activeSelf(); }
    static std::string TextAt(const std::string& path) { return Part(path)->GetComponent<engine::Text>()->text; }

    // Declared before the world so that it is destroyed after it, and the shop can still reach its
    // store during tear-down.
    game_test::TempStore store;
    std::unique_ptr<engine::World> world;
    shop_script* shop = nullptr;
};

TEST_F(SwordShopTest, BrowsingWrapsAndShowsWhatEachSwordOffers) {
    playerPrefz::setCash(750);
    playerPrefz::unlockThisGun(2);
    Load();
    EXPECT_EQ(TextAt("Cash"), "750$");
    EXPECT_TRUE(On("Swords/Sword0"));
    EXPECT_TRUE(On("Selected"));  // "currentSword" 0
    // Left from index 0 wraps to the last sword, 2. The two steps right further down wrap back
    // from 2 to 0 and then reach 1.
    shop->left();
    EXPECT_EQ(shop->currentItem, 2);
    EXPECT_TRUE(On("Swords/Sword2"));
    EXPECT_FALSE(On("Swords/Sword0"));
    EXPECT_TRUE(On("Select"));  // owned, not selected
    shop->right();
    shop->right();
    EXPECT_EQ(shop->currentItem, 1);
    EXPECT_TRUE(On("Buy"));
    EXPECT_EQ(TextAt("BuyText"), "500$");
}

TEST_F(SwordShopTest, BuyingChecksTheCashThenSelectsTheSwordForThePlayer) {
    // One short of the 900 that sword 2 costs, yet enough for sword 1 at 500, so the same balance
    // serves the refusal and the purchase.
    playerPrefz::setCash(899);
    Load();
    shop->right();
    shop->right();  // sword 2: 900
    // Asking does not look at the cash: the question with the price appears even though 899 is too
    // little. The refusal comes with Yes and replaces the message.
    shop->buyButtonFunc();
    EXPECT_EQ(TextAt("BuyPanel/Message"), "Do you want to purchase this item for 900$?");
    shop->buyButtonYes();
    EXPECT_EQ(TextAt("BuyPanel/Message"), "Your current money is insufficient for this purchase!");
    EXPECT_FALSE(playerPrefz::gunIsUnlocked(2));
    EXPECT_EQ(playerPrefz::getCash(), 899);

    shop->left();  // sword 1: 500
    shop->buyButtonFunc();
    shop->buyButtonYes();
    shop->buyButtonYes();  // answered twice: paid once
    // 899 - 500 = 399.
    EXPECT_EQ(playerPrefz::getCash(), 399);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GUNS1"), 10);
    // Unlike an inventory weapon, a bought sword is selected at once, so the statics take over
    // entry 1 of weaponInfo without a further step.
    EXPECT_EQ(playerPrefz::getCurrentSword(), 1);
    EXPECT_EQ(statics_::_currentWeaponDamage, 4);
    EXPECT_EQ(statics_::_currentWeaponStaminaCost, 2);
    EXPECT_FALSE(On("BuyPanel"));
    EXPECT_TRUE(On("Selected"));
    EXPECT_EQ(TextAt("Cash"), "399$");

    shop->giveReward();
    // The reward adds 200 to the cash: 399 + 200 = 599.
    EXPECT_EQ(playerPrefz::getCash(), 599);
    shop->backButton();
    // Swords is the object this scene names in listShop, and leaving the shop switches it off.
    EXPECT_FALSE(On("Swords"));
}

}  // namespace
}  // namespace economy_test
