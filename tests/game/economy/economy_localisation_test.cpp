// The economy screens speak every language the game ships: each of their terms, and the names and
// descriptions of the weapons and items the inventory hands its texts, has a text in every
// language, and a language chosen in the menu shows on the screens.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/economy/highSchool_Inventory.h"
#include "packages/localisation/Localize.h"
#include "tests/game/frontend/menu_scene.h"

namespace economy_test {
namespace {

using localisation::LocalizationManager;

// Two checks share one tree walk over the menu scene. The first gathers terms from the Localize
// components and the inventory's lists, then looks up the whole collection in each language. The
// second picks German through the language panel, reads labels off the screens as it visits them,
// and finally returns to English. Taps change state at once, while most label checks follow a
// world frame, so the order of click, frame and read matters.
const std::string kMenu = "MenuCanvas/MainMenu/";

class EconomyLanguageTest : public frontend_test::MenuSceneTest {
protected:
    static std::string TextAt(const std::string& path) { return At(path)->GetComponent<engine::Text>()->text; }
    // Walks depth first and appends to out without clearing it, so several screens can share one
    // list. Objects without a Localize component or with an empty term add nothing, but their
    // children are still visited. A term used twice is listed twice, which merely repeats a
    // lookup.
    static void Terms(engine::Transform& t, std::vector<std::string>& out) {
        if (auto* l = t.gameObject().GetComponent<localisation::Localize>(); l && !l->Term.empty()) out.push_back(l->Term);
        for (engine::Transform* c : t.children()) Terms(*c, out);
    }
};

TEST_F(EconomyLanguageTest, EveryTermOfTheScreensHasATextInEveryLanguage) {
    std::vector<std::string> terms;
    for (const char* screen : {"InventoryPanel", "PlayerSelectionPanel", "ProfilePanel", "DailyBonusScreen", "Characters", "Profile"})
        Terms(At(kMenu + screen)->transform(), terms);
    const auto* inventory = At(kMenu + "InventoryPanel")->GetComponent<highSchool_Inventory>();
    // These names and descriptions are terms too, but they sit in the component's data and not in
    // a Localize, so the tree walk cannot find them.
    for (const auto& w : inventory->weaponDetails) terms.insert(terms.end(), {w.itemName, w.desc});
    for (const auto& i : inventory->itemDetails) terms.insert(terms.end(), {i.itemName, i.desc});
    // Without a lower bound the loops below would pass on an empty list, for instance if the walk
    // stopped finding components.
    EXPECT_GT(terms.size(), 60u);
    ASSERT_EQ(LocalizationManager::Languages().size(), 4u);
    for (const std::string& language : LocalizationManager::Languages())
        for (const std::string& term : terms)
            EXPECT_TRUE(LocalizationManager::GetTranslation(term, language).has_value()) << term << " in " << language;
}

TEST_F(EconomyLanguageTest, ALanguageChosenInTheMenuShowsOnEveryEconomyScreen) {
    Click(kMenu + "Language");
    // Rows count from 0 in the order of the languages: Row0 is English and Row1 is German.
    Click(kMenu + "LanguagePanel/Box/Row1");
    Click(kMenu + "LanguagePanel/Box/Confirm");
    // The language itself has switched by the time Confirm returns; the labels are read after a
    // frame.
    world->Frame();
    ASSERT_EQ(LocalizationManager::CurrentLanguage(), "Deutsch");
    // The first choice leads on to the daily bonus.
    ASSERT_TRUE(At(kMenu + "DailyBonusScreen")->activeInHierarchy());
    EXPECT_EQ(TextAt(kMenu + "DailyBonusScreen/Heading"), "TAGESBONUS");
    EXPECT_EQ(TextAt(kMenu + "DailyBonusScreen/Boxes/Day6/Day"), "TAG 6");
    EXPECT_EQ(TextAt(kMenu + "DailyBonusScreen/Boxes/Day6/Prize"), "Neue Waffe");
    Click(kMenu + "DailyBonusScreen/Back");

    EXPECT_EQ(TextAt(kMenu + "Characters/Text"), "FIGUREN");
    Click(kMenu + "Inventory");
    world->Frame();
    const std::string inv = kMenu + "InventoryPanel/";
    EXPECT_EQ(TextAt(inv + "Title"), "INVENTAR");
    EXPECT_EQ(TextAt(inv + "ItemList/Boxes/Weapon2/Name"), "Baseballschläger");
    EXPECT_EQ(TextAt(inv + "Actions/Buy/Text"), "KAUFEN");
    Click(inv + "ItemList/Boxes/Weapon2");
    world->Frame();
    // The same term is now checked in a second place: the box showed it before any selection,
    // while the details panel is filled by the tap on the box.
    EXPECT_EQ(TextAt(inv + "Details/Name"), "Baseballschläger");
    EXPECT_EQ(TextAt(inv + "Details/Detail"), "Ein kräftiger Schwung mit guter Reichweite.");
    Click(inv + "ItemList/Boxes/Item4");
    world->Frame();
    EXPECT_EQ(TextAt(inv + "Details/Name"), "Sonnenbrille");
    Click(inv + "Back");

    Click(kMenu + "Characters");
    world->Frame();
    EXPECT_EQ(TextAt(kMenu + "PlayerSelectionPanel/Select/Text"), "WÄHLEN");
    EXPECT_EQ(TextAt(kMenu + "PlayerSelectionPanel/Play/Text"), "SPIELEN");
    Click(kMenu + "PlayerSelectionPanel/Back");
    Click(kMenu + "Profile");
    world->Frame();
    EXPECT_EQ(TextAt(kMenu + "ProfilePanel/Strength"), "STÄRKE");

    // And back to English, the texts follow.
    Click(kMenu + "ProfilePanel/Back");
    // Going back to a language that was shown before proves the labels are looked up again from
    // their terms, and that German text does not stick.
    Click(kMenu + "Language");
    Click(kMenu + "LanguagePanel/Box/Row0");
    Click(kMenu + "LanguagePanel/Box/Confirm");
    world->Frame();
    EXPECT_EQ(TextAt(kMenu + "Characters/Text"), "CHARACTERS");
}

}  // namespace
}  // namespace economy_test
