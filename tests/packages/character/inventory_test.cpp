// The item inventory: items by id with an amount and auto-equip, stacks, drinks, worn items and
// weapons taken into the character's hands.
#include "packages/character/ItemManager.h"
#include "packages/character/MeleeWeapon.h"
#include "tests/packages/character/character_fixture.h"

namespace character_test {
namespace {

using character::ItemManager;

// Equip paths are relative to the character: "Sword" is the child at Player/Sword. Only the drink
// gives a maxStack; the cap, without one, is expected to stop at a single piece.
json ItemList() {
    return json::array({
        {{"id", 1}, {"name", "Energy drink"}, {"type", "Consumable"}, {"health", 50}, {"stamina", 30}, {"maxStack", 5}},
        {{"id", 3}, {"name", "Sword"}, {"type", "MeleeWeapon"}, {"equipPath", "Sword"}},
        {{"id", 4}, {"name", "Axe"}, {"type", "MeleeWeapon"}, {"equipPath", "Axe"}},
        {{"id", 8}, {"name", "Cap"}, {"type", "Wearable"}, {"equipPath", "Cap"}},
    });
}

class Inventory : public CharacterWorld {
protected:
    // The base set-up comes first because it clears the log that the tests search. The null weapon
    // overrides the sword Character() would assign, so the player starts unarmed, with two drinks.
    void SetUp() override {
        CharacterWorld::SetUp();
        json player = Character("Player", "Player", {0, 0, 0},
                                {{{"type", "ItemManager"},
                                  {"fields", {{"itemList", ItemList()}, {"startItems", {{{"id", 1}, {"amount", 2}}}}}}}},
                                {{"weapon", nullptr}});
        // Child 0 is the sword Character() adds. It starts inactive, like the axe and the cap, so
        // that being active later shows it was equipped.
        player["children"][0]["active"] = false;
        player["children"].push_back({{"name", "Axe"},
                                      {"active", false},
                                      {"components", {{{"type", "MeleeWeapon"}, {"fields", {{"damage", 30}}}}}}});
        player["children"].push_back({{"name", "Cap"}, {"active", false}});
        Load({Floor(), player});
        Run(0.1f);
        // Fetched only after the load, since the component belongs to the scene just built.
        items = Get<ItemManager>("Player");
    }
    ItemManager* items = nullptr;
};

TEST_F(Inventory, AcceptsItemsByIdWithAmountUpToTheirStack) {
    EXPECT_EQ(items->ItemAmount(1), 2);  // the start items
    struct Case {
        int id, amount;
        bool taken;
        int after;
    } table[] = {{1, 2, true, 4}, {1, 10, true, 5}, {8, 1, true, 1}, {8, 3, true, 1}, {99, 1, false, 0}, {3, 0, false, 0}, {3, -2, false, 0}};
    // The rows share one inventory and build on each other: 2 drinks plus 2 make 4, and 10 more
    // stop at the stack limit of 5. Changing their order changes the expected amounts.
    for (const auto& c : table) {
        // An add that overflows the stack still returns true, even for a second cap when no more
        // fit; only an unknown id or an amount below 1 is refused. The false turns auto-equip off.
        EXPECT_EQ(items->AddItem({c.id, c.amount, false}), c.taken) << c.id << " x" << c.amount;
        EXPECT_EQ(items->ItemAmount(c.id), c.after) << c.id << " x" << c.amount;
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "ItemManager on 'Player': no item with id 99 in its item list"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "cannot add 0 of item 3"));
}

TEST_F(Inventory, ADrinkRestoresHealthAndStaminaAndIsUsedUp) {
    auto* health = Get<character::HealthController>("Player");
    auto* motor = Get<character::ThirdPersonController>("Player");
    health->ChangeHealth(-80);
    motor->SpendStamina(60);
    // Health goes from 20 to 70 and stamina from 40 to 70. No frame runs between spending and
    // drinking, so time cannot add to either figure.
    EXPECT_TRUE(items->UseItem(1));
    EXPECT_FLOAT_EQ(health->currentHealth(), 70);
    EXPECT_FLOAT_EQ(motor->currentStamina(), 70);
    EXPECT_TRUE(items->UseItem(1));
    EXPECT_FLOAT_EQ(health->currentHealth(), 100);  // not past the maximum
    // The two start items are gone, so using an item takes one from the stack even when part of
    // its effect is lost at the maximum.
    EXPECT_FALSE(items->UseItem(1)) << "none left";
    EXPECT_FALSE(items->HasItem(1));
    EXPECT_FALSE(items->UseItem(8)) << "a cap is not drunk";
    EXPECT_FALSE(items->UseItem(42));
}

TEST_F(Inventory, EquippingPutsTheWeaponInHandAndTheOldOneAway) {
    auto* melee = Get<character::MeleeManager>("Player");
    EXPECT_FALSE(melee->weapon);
    EXPECT_FALSE(items->EquipItem(3)) << "not owned";
    // The true asks for auto-equip: the sword becomes active and reaches the MeleeManager without
    // a call to EquipItem.
    ASSERT_TRUE(items->AddItem({3, 1, true}));
    EXPECT_TRUE(At("Player/Sword")->activeSelf());
    EXPECT_EQ(melee->weapon.get(), Get<character::MeleeWeapon>("Player/Sword"));
    // The 18 comes from the weapon Character() builds, so this shows the manager now reads the
    // sword and not its unarmed damage.
    EXPECT_FLOAT_EQ(melee->damage(false), 18);
    ASSERT_TRUE(items->AddItem({4, 1, true}));
    // One melee weapon is held at a time: equipping the axe takes the sword out of the hand,
    // though it was never unequipped by name.
    EXPECT_FALSE(At("Player/Sword")->activeSelf());
    EXPECT_TRUE(At("Player/Axe")->activeSelf());
    EXPECT_FALSE(items->IsEquipped(3));
    // This returns the item's id from the list, not the weapon component.
    EXPECT_EQ(items->equippedMeleeWeapon(), 4);
    EXPECT_FLOAT_EQ(melee->damage(false), 30);
    // Worn items stay on with any weapon; unequipping the weapon leaves the fists.
    ASSERT_TRUE(items->AddItem({8, 1, true}));
    EXPECT_TRUE(At("Player/Cap")->activeSelf());
    items->UnequipItem(4);
    EXPECT_FALSE(At("Player/Axe")->activeSelf());
    EXPECT_FALSE(melee->weapon);
    EXPECT_FLOAT_EQ(melee->damage(false), melee->unarmedDamage);
    EXPECT_TRUE(items->IsEquipped(8));
    // Losing the last of an item takes it off.
    EXPECT_TRUE(items->RemoveItem(8));
    EXPECT_FALSE(At("Player/Cap")->activeSelf());
}

}  // namespace
}  // namespace character_test
