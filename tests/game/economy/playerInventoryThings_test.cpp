// The shop's purchases on the player character: drink buttons, worn items, gloves, and drinking
// below the health limit. A small scene of the player and two drink buttons, over the real store.
#include "game/economy/playerInventoryThings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/playerPrefz.h"
#include "packages/character/HealthController.h"
#include "tests/game/core/temp_store.h"

namespace economy_test {
namespace {

using nlohmann::json;

// Builds a scene as JSON in memory, loads it into a world and compares what the player shows with
// what the store holds. State flows from the store to the scene when the component starts, so a
// test writes the store before Load, or calls Start again after a later change. Drinking runs the
// other way: it raises the health, lowers the stored count and updates the drink's button. The
// JSON helpers at the top nest objects, and the scene's fields refer to other objects by their
// paths.
json Obj(const std::string& name, json components = json::array(), json children = json::array(), bool active = true) {
    return {{"name", name}, {"active", active}, {"components", components}, {"children", children}};
}
// The child must be called Count and carry a Text, since the fixture's Count function reads the
// label by that path.
json DrinkButton(const std::string& name) {
    return Obj(name, json::array(), {Obj("Icon"), Obj("Count", {{{"type", "Text"}}})});
}

class PlayerInventoryTest : public ::testing::Test {
protected:
    void Load() {
        world = std::make_unique<engine::World>();
        // ItemsArray counts from 0 and items from 1, so the cap at index 2 is item 3 and the
        // glasses at index 3 are item 4. The first two entries are null because items 1 and 2 are
        // the drinks, which have their own buttons.
        const json scene = {{"name", "inventory-test"}, {"objects", {
            Obj("Player", {{{"type", "HealthController"}, {"fields", {{"maxHealth", 300}}}},
                           {{"type", "playerInventoryThings"},
                            {"fields", {{"ItemsArray", {nullptr, nullptr, "Player/Cap", "Player/Glasses"}},
                                        {"pGLove1", "Player/GloveL"}, {"pGLove2", "Player/GloveR"},
                                        {"drink1", "HUD/Drink1"}, {"drink2", "HUD/Drink2"}}}}},
                {Obj("Cap"), Obj("Glasses"), Obj("GloveL"), Obj("GloveR")}),
            Obj("HUD", json::array(), {DrinkButton("Drink1"), DrinkButton("Drink2")})}}};
        ASSERT_EQ(engine::SceneManager::LoadSceneFromText(scene.dump(), "inventory-test.json"), std::nullopt);
        // The components start during this frame and read the store, so ownership set after it is
        // not shown until Start runs again.
        world->Frame();
        things = engine::GameObject::Find("Player")->GetComponent<playerInventoryThings>();
        health = engine::GameObject::Find("Player")->GetComponent<character::HealthController>();
    }
    // Splits at the first slash: "Player/Cap" looks for the root "Player" and then for "Cap" below
    // it, and a path without a slash asks for the root itself. It reads the object's own switch,
    // whatever its parents' state. A missing object counts as off.
    static bool On(const std::string& path) {
        for (auto* r : engine::World::Current().activeScene().roots) {
            const size_t slash = path.find('/');
            if (r->name() != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return r->activeSelf();
            auto* t = r->transform().Find(path.substr(slash + 1));
            return t && t->gameObject().activeSelf();
        }
        return false;
    }
    static std::string Count(int n) {
        return engine::GameObject::Find("HUD")->transform().Find("Drink" + std::to_string(n) + "/Count")->gameObject()
            .GetComponent<engine::Text>()->text;
    }

    // Members are destroyed in reverse order, so the world goes before the store and its
    // components still have a store while they are torn down. The two raw pointers below belong to
    // the world's scene and are valid after Load.
    game_test::TempStore store;
    std::unique_ptr<engine::World> world;
    playerInventoryThings* things = nullptr;
    character::HealthController* health = nullptr;
};

TEST_F(PlayerInventoryTest, TheCharacterShowsWhatIsOwnedAndWorn) {
    // The second value is a count for a drink and a worn switch for a wearable: three of drink 1
    // here, and 1 for the cap two lines on.
    playerPrefz::setThisItem(1, 3);
    playerPrefz::unlockThisItem(3);
    playerPrefz::setThisItem(3, 1);  // the cap is worn
    playerPrefz::unlockThisItem(4);  // the glasses are owned, not worn
    playerPrefz::setWeapon(1);
    Load();
    EXPECT_TRUE(On("HUD/Drink1"));
    EXPECT_EQ(Count(1), "x3");
    EXPECT_FALSE(On("HUD/Drink2"));
    EXPECT_TRUE(On("Player/Cap"));
    EXPECT_FALSE(On("Player/Glasses"));
    EXPECT_TRUE(On("Player/GloveL"));
    EXPECT_TRUE(On("Player/GloveR"));
    // Unequipped (index 0 + 100): the gloves come off at the next refresh.
    playerPrefz::setWeapon(100);
    things->Start();
    EXPECT_FALSE(On("Player/GloveL"));
}

TEST_F(PlayerInventoryTest, DrinksHealOnlyBelowTheLimitAndOnlyWhileAnyAreLeft) {
    struct Case {
        float before;
        int drink, owned;
        float after;
        int left;
    };
    // Drink 1 adds 50 and is refused from 150 up; drink 2 adds 100 and is refused from 200 up. The
    // limit is tested before drinking and does not cap the result: 149 is below 150, so it becomes
    // 149 + 50 = 199. A refused drink stays in stock.
    const Case cases[] = {
        {100, 1, 2, 150, 1}, {100, 2, 2, 200, 1}, {149, 1, 1, 199, 0},
        {150, 1, 2, 150, 2},  // at the limit: nothing changes
        {200, 2, 2, 200, 2},
        {100, 1, 0, 100, 0},  // none left: no health from nothing
    };
    Load();
    for (const Case& c : cases) {
        playerPrefz::setThisItem(c.drink, c.owned);
        things->Start();  // as the player bridge does when play starts
        // ChangeHealth takes a difference, so the step is the wanted health minus the current one:
        // from 300 down to 100 it is -200. The reset stops one case's result from carrying over to
        // the next.
        health->ResetHealth();
        health->ChangeHealth(c.before - health->currentHealth());
        ASSERT_FLOAT_EQ(health->currentHealth(), c.before);
        things->drinkIt(c.drink);
        EXPECT_FLOAT_EQ(health->currentHealth(), c.after) << c.before << " drink " << c.drink;
        EXPECT_EQ(playerPrefz::getThisItem(c.drink), c.left) << c.before << " drink " << c.drink;
        // The button goes together with the last drink, so it is on for one left and off for none.
        EXPECT_EQ(On("HUD/Drink" + std::to_string(c.drink)), c.left > 0);
    }
    // Cleared first, so the message found below must come from this call. Item 3 exists in the
    // store's numbering but is not a drink.
    engine::Log::Clear();
    things->drinkIt(3);
    EXPECT_TRUE(engine::Log::Contains("no energy drink 3"));
}

}  // namespace
}  // namespace economy_test
