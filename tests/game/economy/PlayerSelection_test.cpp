// Character selection and the profile on the shipped main scene, through the menu's buttons.
#include "game/economy/PlayerSelection.h"

#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/playerPrefz.h"
#include "game/economy/characterProfile.h"
#include "tests/game/frontend/menu_scene.h"

namespace economy_test {
namespace {

using engine::PlayerPrefs;

// Works the character selection and profile panels of the shipped main scene by tapping buttons
// found by path, then reads labels, button states and stored preferences. Ownership is kept under
// the PLy keys, the chosen character under SelectedPlayer, and cash behind playerPrefz. Tests of a
// particular stored state write those values first, then load the scene or open the panel so that
// it reads them. The helpers look objects up by path on every call, so they still work after a
// scene reload.
const std::string kSel = "MenuCanvas/MainMenu/PlayerSelectionPanel/";
const std::string kProfile = "MenuCanvas/MainMenu/ProfilePanel/";

class SelectionTest : public frontend_test::MenuSceneTest {
protected:
    void Open() {
        Click("MenuCanvas/MainMenu/Characters");
        world->Frame();  // its first update
    }
    // A missing object counts as not shown, and so does an active one under a hidden parent.
    static bool On(const std::string& path) { return At(path) && At(path)->activeInHierarchy(); }
    static std::string TextAt(const std::string& path) { return At(path)->GetComponent<engine::Text>()->text; }
    static bool Enabled(const std::string& path) { return At(path)->GetComponent<engine::Button>()->interactable; }
    // Lists the visible buttons in a fixed order, each followed by a space, so that one comparison
    // checks both what is shown and what is hidden.
    static std::string Buttons() {
        std::string s;
        for (const char* b : {"Buy", "WatchVideo", "Select", "Selected", "Play"})
            if (On(kSel + b)) s += std::string(b) + " ";
        return s;
    }
    // The character being browsed, counted from 0. It may differ from the selected one, which
    // changes only through Select.
    static int Count() { return PlayerSelection::instance->count; }
};

TEST_F(SelectionTest, AFreshInstallOwnsAndPlaysTheFirstCharacter) {
    Open();
    // The first character is owned through a stored entry, like a bought one, so Owned needs no
    // special case in the data.
    EXPECT_EQ(PlayerPrefs::GetInt("PLy0"), 1);
    EXPECT_EQ(TextAt(kSel + "Name"), "Max");
    EXPECT_EQ(Buttons(), "Select Selected Play ");
    EXPECT_TRUE(On(kSel + "Models/Player1"));
    EXPECT_TRUE(On(kSel + "Models/Vehicle1"));
    EXPECT_FALSE(Enabled(kSel + "Prev"));
}

TEST_F(SelectionTest, BrowsingStopsAtBothEnds) {
    Open();
    // Prev is disabled on the first character, so this tap must not take the index below 0.
    Click(kSel + "Prev");
    EXPECT_EQ(Count(), 0);
    for (int i = 0; i < 3; ++i) Click(kSel + "Next");
    EXPECT_EQ(Count(), 3);
    EXPECT_FALSE(Enabled(kSel + "Next"));
    EXPECT_TRUE(Enabled(kSel + "Prev"));
    // Model names count from 1, so index 3 shows Player4.
    EXPECT_TRUE(On(kSel + "Models/Player4"));
    EXPECT_FALSE(On(kSel + "Models/Player3"));
    EXPECT_EQ(TextAt(kSel + "Name"), "Kai");
    EXPECT_EQ(TextAt(kSel + "Buy/Price"), "5000");
    EXPECT_EQ(Buttons(), "Buy WatchVideo ");
    for (int i = 0; i < 3; ++i) Click(kSel + "Prev");
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(Enabled(kSel + "Prev"));
}

TEST_F(SelectionTest, BuyingChecksTheStoredCashAndDoesNotSelect) {
    struct Case {
        const char* what;
        int cash;
        bool bought;
        int left;
    };
    // Character 2 costs 3000.
    const Case cases[] = {{"one short", 2999, false, 2999}, {"exactly", 3000, true, 0}, {"more", 3500, true, 500}};
    for (const Case& c : cases) {
        // An earlier case may have bought the character, so its ownership is removed before the
        // scene is loaded again.
        PlayerPrefs::DeleteKey("PLy2");
        playerPrefz::setCash(c.cash);
        ASSERT_EQ(engine::SceneManager::LoadSceneNow(1), std::nullopt);
        // Waits for the loading panel to go. The limit of 70 frames makes a panel that stays fail
        // in the checks below instead of hanging the test.
        for (int i = 0; i < 70 && engine::GameObject::Find("SceneFlow/LoadingPanel"); ++i) world->Frame();
        Open();
        EXPECT_EQ(TextAt(kSel + "Cash"), std::to_string(c.cash));
        // Browsing starts at the selected character, 0 in each case, so two steps reach character
        // 2.
        Click(kSel + "Next");
        Click(kSel + "Next");
        Click(kSel + "Buy");
        EXPECT_EQ(PlayerSelection::Owned(2), c.bought) << c.what;
        EXPECT_EQ(playerPrefz::getCash(), c.left) << c.what;
        EXPECT_EQ(On(kSel + "OutOfCash"), !c.bought) << c.what;
        EXPECT_EQ(Buttons(), c.bought ? "Select " : "Buy WatchVideo ") << c.what;
        // Buying records ownership alone; the selection stays at 0 until Select is tapped.
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedPlayer"), 0) << c.what;
    }
    // Spent elsewhere after the screen showed its cash: the store decides, the text may not.
    PlayerPrefs::DeleteKey("PLy3");
    // The last case left the panel on character 2, so one step reaches character 3, which costs
    // 5000.
    Click(kSel + "Next");
    playerPrefz::setCash(100);
    Click(kSel + "Buy");
    EXPECT_FALSE(PlayerSelection::Owned(3));
    EXPECT_EQ(playerPrefz::getCash(), 100);
    ASSERT_TRUE(On(kSel + "OutOfCash"));
    Click(kSel + "OutOfCash/Box/OK");
    // Selecting the bought one makes the next gameplay spawn it.
    Click(kSel + "Prev");
    // One step back is character 2, bought in the last case, so it can be selected without paying.
    Click(kSel + "Select");
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedPlayer"), 2);
    EXPECT_EQ(Buttons(), "Select Selected Play ");
}

TEST_F(SelectionTest, AStoredSelectionThatNamesNoCharacterIsRepaired) {
    // The indices just outside the valid range of 0 to 3, one on each side.
    for (int bad : {-1, 4}) {
        PlayerPrefs::SetInt("SelectedPlayer", bad);
        engine::Log::Clear();
        ASSERT_EQ(engine::SceneManager::LoadSceneNow(1), std::nullopt);
        for (int i = 0; i < 70 && engine::GameObject::Find("SceneFlow/LoadingPanel"); ++i) world->Frame();
        Open();
        EXPECT_TRUE(engine::Log::Contains("names no character")) << bad;
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedPlayer"), 0) << bad;
        // The repair must come before ownership is recorded, or the bad index would gain an entry
        // such as PLy4.
        EXPECT_FALSE(PlayerPrefs::HasKey("PLy" + std::to_string(bad))) << bad;
    }
}

TEST_F(SelectionTest, TheProfileShowsLevelAndStats) {
    struct Case {
        int strength, stamina, charm;
        const char* level;
    };
    // The level is one more than a third of the three stats' sum, rounded down: 2 / 3 gives level
    // 1, 3 / 3 gives level 2, and 12 / 3 gives level 5.
    const Case cases[] = {{0, 0, 0, "Lv.1"}, {1, 1, 1, "Lv.2"}, {2, 0, 0, "Lv.1"}, {5, 4, 3, "Lv.5"}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("cpe_strength", c.strength);
        PlayerPrefs::SetInt("cpe_stamina", c.stamina);
        PlayerPrefs::SetInt("cpe_charm", c.charm);
        Click("MenuCanvas/MainMenu/Profile");
        EXPECT_EQ(TextAt(kProfile + "Level"), c.level);
        EXPECT_EQ(TextAt(kProfile + "StrengthValue"), std::to_string(c.strength));
        EXPECT_EQ(TextAt(kProfile + "CharmValue"), std::to_string(c.charm));
        // A stat's bar is full at 10 and the level bar at 30, the sum of three full stats. For 5,
        // 4 and 3 the stamina bar shows 4 / 10 and the level bar 12 / 30.
        EXPECT_FLOAT_EQ(At(kProfile + "StaminaBack/Bar")->GetComponent<engine::Image>()->fillAmount, c.stamina / 10.0f);
        EXPECT_FLOAT_EQ(At(kProfile + "LevelBack/Bar")->GetComponent<engine::Image>()->fillAmount,
                        (c.strength + c.stamina + c.charm) / 30.0f);
        // Closes the panel so that the next case opens it again and reads the new values.
        Click(kProfile + "Back");
    }
    characterProfile::increase_respect();
    EXPECT_EQ(characterProfile::respect(), 1);
}

}  // namespace
}  // namespace economy_test
