// The inventory on the shipped main scene, through taps on its boxes and buttons.
#include "game/economy/highSchool_Inventory.h"

#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/playerPrefz.h"
#include "game/economy/shop_script_gen.h"
#include "tests/game/frontend/menu_scene.h"

namespace economy_test {
namespace {

using engine::PlayerPrefs;

// Drives the inventory panel by tapping scene paths and then compares three things: the panels and
// buttons on show, the texts, and the values in the store. Tests set the cash in the store first,
// open the panel, and pick a box before they use the action buttons, which act on the current
// selection. A purchase runs through two steps, Buy and then Yes in the confirmation, and both
// look at the cash. The selection lives in static fields, so it outlasts a scene and has to be
// reset between tests.
const std::string kInv = "MenuCanvas/MainMenu/InventoryPanel/";

class InventoryTest : public frontend_test::MenuSceneTest {
protected:
    // The static selection would otherwise leak from one test into the next. It is zeroed before
    // the base set-up runs, so whatever that starts already sees category 0 and index 0.
    void SetUp() override {
        highSchool_Inventory::CategoryState = 0;
        highSchool_Inventory::currentWeaponIndex = 0;
        highSchool_Inventory::currentItemIndex = 0;
        MenuSceneTest::SetUp();
    }
    void Open() {
        Click("MenuCanvas/MainMenu/Inventory");
        world->Frame();  // its first update selects the remembered weapon
    }
    // A path that finds nothing counts as hidden. Because activeInHierarchy is asked, a child of a
    // closed panel is hidden too, even if its own switch is on.
    static bool On(const std::string& path) { return At(path) && At(path)->activeInHierarchy(); }
    static std::string TextAt(const std::string& path) { return At(path)->GetComponent<engine::Text>()->text; }
    // Which of buy (with its video), equip and equipped are shown.
    static std::string Buttons() {
        // The names come in a fixed order and each brings a trailing space, so expected strings
        // must carry it as well: "buy video " and not "buy video".
        std::string s;
        if (On(kInv + "Actions/Buy")) s += "buy ";
        if (On(kInv + "Actions/WatchVideo")) s += "video ";
        if (On(kInv + "Actions/Equip")) s += "equip ";
        if (On(kInv + "Actions/Equipped")) s += "equipped ";
        return s;
    }
    static int Price(const std::string& box) {
        auto* inv = At("MenuCanvas/MainMenu/InventoryPanel")->GetComponent<highSchool_Inventory>();
        // rfind with position 0 is a prefix test. The digits after the prefix count from 1 and the
        // price arrays from 0: "Weapon3" drops 6 characters, gives 3 and reads
        // arrayPricesWeapons[2]; "Item4" drops 4 and reads arrayPricesItems[3].
        const bool item = box.rfind("Item", 0) == 0;
        const int i = std::stoi(box.substr(item ? 4 : 6)) - 1;
        return item ? inv->arrayPricesItems[i] : inv->arrayPricesWeapons[i];
    }
    // Needs the panel open and enough cash in the store beforehand. With too little, Buy brings up
    // the cash panel and there is no confirmation whose Yes could be tapped.
    void Buy(const std::string& box) {
        Click(kInv + "ItemList/Boxes/" + box);
        Click(kInv + "Actions/Buy");
        Click(kInv + "BuyPanel/Box/Yes");
    }
};

TEST_F(InventoryTest, PurchasesAtAboveAndBelowTheBalance) {
    struct Case {
        const char* what;
        int cashOverPrice;
        bool bought;
    };
    const Case cases[] = {{"exactly enough", 0, true}, {"more than enough", 75, true}, {"one short", -1, false}};
    Open();
    // Each case takes the next weapon, 2, 3 and 4, because one that has been bought offers equip
    // and could not be bought in a later case.
    int weapon = 2;
    for (const Case& c : cases) {
        const std::string box = "Weapon" + std::to_string(weapon);
        const int price = Price(box);
        // The balance is set relative to the price, so the cases hold whatever the scene charges.
        // The case of -1 leaves exactly one too little.
        playerPrefz::setCash(price + c.cashOverPrice);
        Click(kInv + "ItemList/Boxes/" + box);
        EXPECT_EQ(TextAt(kInv + "Actions/Buy/Price"), std::to_string(price));
        Click(kInv + "Actions/Buy");
        EXPECT_EQ(On(kInv + "BuyPanel"), c.bought) << c.what;
        EXPECT_EQ(On(kInv + "CashPanel"), !c.bought) << c.what;  // too little: the cash video is offered
        if (c.bought) {
            EXPECT_EQ(TextAt(kInv + "BuyPanel/Box/Message"),
                      "Do you want to purchase this item for " + std::to_string(price) + "$?");
            EXPECT_FALSE(On(kInv + "ItemList"));
            Click(kInv + "BuyPanel/Box/Yes");
        } else {
            Click(kInv + "CashPanel/Main/Close");
        }
        EXPECT_EQ(playerPrefz::weaponIsUnlocked(weapon), c.bought) << c.what;
        // What remains after a purchase is the surplus, 0 or 75; a refusal leaves price - 1
        // untouched.
        EXPECT_EQ(playerPrefz::getCash(), c.bought ? c.cashOverPrice : price + c.cashOverPrice) << c.what;
        if (c.bought) {
            EXPECT_EQ(TextAt(kInv + "Cash"), std::to_string(c.cashOverPrice));  // rewritten by the purchase
        }
        EXPECT_EQ(Buttons(), c.bought ? "equip " : "buy video ") << c.what;  // a purchase never equips
        EXPECT_NE(playerPrefz::getWeapon(), weapon);
        ++weapon;
    }
}

TEST_F(InventoryTest, CashSpentWhileTheConfirmationIsOpenIsCheckedAgainstTheStore) {
    Open();
    playerPrefz::setCash(Price("Weapon3"));
    Click(kInv + "ItemList/Boxes/Weapon3");
    Click(kInv + "Actions/Buy");
    // Written straight to the store, so the open confirmation is not told. Yes has to read the
    // balance again and cannot rely on the check that Buy made.
    playerPrefz::setCash(10);  // spent elsewhere meanwhile
    Click(kInv + "BuyPanel/Box/Yes");
    EXPECT_EQ(TextAt(kInv + "BuyPanel/Box/Message"), "Your current money is insufficient for this purchase!");
    // A refusal keeps the panel open with the new message, and No is what brings the item list
    // back.
    EXPECT_TRUE(On(kInv + "BuyPanel"));
    EXPECT_FALSE(playerPrefz::weaponIsUnlocked(3));
    EXPECT_EQ(playerPrefz::getCash(), 10);
    Click(kInv + "BuyPanel/Box/No");
    EXPECT_FALSE(On(kInv + "BuyPanel"));
    EXPECT_TRUE(On(kInv + "ItemList"));
    // The confirmation's handler a second time after a purchase pays nothing more.
    auto* shop = shop_script_gen::instance.get();
    ASSERT_NE(shop, nullptr);
    playerPrefz::setCash(5000);
    Buy("Weapon3");
    const int after = playerPrefz::getCash();
    // Called directly because the purchase has closed the panel and its Yes can no longer be
    // tapped.
    shop->buyButtonYes();
    EXPECT_EQ(playerPrefz::getCash(), after);
    EXPECT_EQ(after, 5000 - Price("Weapon3"));
}

TEST_F(InventoryTest, EquipAndUnequipStoreTheNumberAndIndexPlusOneHundred) {
    Open();
    playerPrefz::setCash(100000);
    Buy("Weapon3");
    Click(kInv + "Actions/Equip");
    // The equipped weapon is stored by its number, counted from 1. Taking it off stores its index,
    // counted from 0, plus 100: Weapon1 gives 0 + 100 = 100 and Weapon3 gives 2 + 100 = 102.
    EXPECT_EQ(playerPrefz::getWeapon(), 3);
    EXPECT_EQ(Buttons(), "equipped ");
    Buy("Weapon1");
    Click(kInv + "Actions/Equip");
    EXPECT_EQ(playerPrefz::getWeapon(), 1);  // one weapon at a time
    Click(kInv + "ItemList/Boxes/Weapon3");
    EXPECT_EQ(Buttons(), "equip ");
    Click(kInv + "ItemList/Boxes/Weapon1");
    Click(kInv + "Actions/Equipped");
    EXPECT_EQ(playerPrefz::getWeapon(), 100);
    Click(kInv + "ItemList/Boxes/Weapon3");
    Click(kInv + "Actions/Equip");
    Click(kInv + "Actions/Equipped");
    EXPECT_EQ(playerPrefz::getWeapon(), 102);
    // Goes through the six weapons to show that a stored 102 matches none of them. The loop ends
    // on Weapon6, and that is the selection the details check below reads.
    for (int i = 1; i <= 6; ++i) {
        Click(kInv + "ItemList/Boxes/Weapon" + std::to_string(i));
        EXPECT_FALSE(On(kInv + "Actions/Equipped")) << i;
    }
    // The details follow the selection.
    EXPECT_EQ(TextAt(kInv + "Details/Name"), "Sledgehammer");
}

TEST_F(InventoryTest, DrinksAreBoughtAgainAndAgainAndWornItemsAreEquipped) {
    Open();
    playerPrefz::setCash(100000);
    Buy("Item1");
    Buy("Item1");
    // Two purchases leave the purchase mark at 10, while ITEMS1 counts the drinks themselves. A
    // drink therefore keeps offering buy after it has been bought.
    EXPECT_EQ(PlayerPrefs::GetInt("ITEMSPurc1"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("ITEMS1"), 2);
    EXPECT_EQ(Buttons(), "buy video ");
    EXPECT_EQ(TextAt(kInv + "Drinks/Drink1"), "2");
    // Selecting item 0 marks box 6 and shows preview 6.
    EXPECT_TRUE(On(kInv + "ItemList/Boxes/Item1/Selection"));
    EXPECT_TRUE(On(kInv + "Previews/Preview7"));
    EXPECT_FALSE(On(kInv + "Previews/Preview1"));
    EXPECT_EQ(TextAt(kInv + "Details/Name"), "Energy Drink");

    Buy("Item3");
    EXPECT_EQ(Buttons(), "equip ");
    Click(kInv + "Actions/Equip");
    // For a worn item the same kind of key is a switch, 1 for worn and 0 for taken off, and not a
    // count. Each item has its own, so equipping Item4 leaves Item3 on, unlike weapons, which
    // share one value.
    EXPECT_EQ(PlayerPrefs::GetInt("ITEMS3"), 1);
    EXPECT_EQ(Buttons(), "equipped ");
    Buy("Item4");
    Click(kInv + "Actions/Equip");
    EXPECT_EQ(PlayerPrefs::GetInt("ITEMS3"), 1);  // worn items go together
    Click(kInv + "Actions/Equipped");
    EXPECT_EQ(PlayerPrefs::GetInt("ITEMS4"), 0);
    EXPECT_EQ(Buttons(), "equip ");
}

TEST_F(InventoryTest, TheSelectionSurvivesAReloadOfTheMenu) {
    Open();
    Click(kInv + "ItemList/Boxes/Weapon5");
    ASSERT_EQ(engine::SceneManager::LoadSceneNow(1), std::nullopt);
    // Waits for the loading panel to go before the menu is tapped again. The limit of 70 frames
    // keeps a panel that stays from hanging the test.
    for (int i = 0; i < 70 && engine::GameObject::Find("SceneFlow/LoadingPanel"); ++i) world->Frame();
    Open();
    // No box has been tapped since the reload, so the mark on Weapon5 can only come from the
    // remembered selection.
    EXPECT_TRUE(On(kInv + "ItemList/Boxes/Weapon5/Selection"));
    EXPECT_EQ(TextAt(kInv + "Details/Name"), "Katana");
}

}  // namespace
}  // namespace economy_test
