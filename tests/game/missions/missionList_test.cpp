// The mission list and the classic level grid on small panels of their own.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/missions/levelSelection.h"
#include "game/missions/missionSelection_UI.h"
#include "mission_scene.h"
#include "packages/localisation/Localize.h"

namespace missions_test {
namespace {

// The panels are added to the ordinary mission scene, so the missions keep their real titles and
// details. Components refer to their parts by path, so a renamed object has to be renamed in those
// fields too.
json ListScene() {
    json scene = MissionScene();
    json entries = json::array();
    // Four entries are one more than the three missions the list test opens, so there is one that
    // has to be hidden.
    for (int i = 1; i <= 4; ++i) entries.push_back(Obj("Entry" + std::to_string(i), {}, {Text("Text")}));
    json title = Text("Title");
    // The title carries a Localize component beside its text, and a selection has to update both
    // with the mission's name.
    title["components"].push_back(Comp("Localize", {{"Term", ""}}));
    json list = Obj("List", {Comp("missionSelection_UI", {{"contentLevels", "List/Content"},
                                                           {"missionTitle", "List/Title"},
                                                           {"missionDetail", "List/Detail"},
                                                           {"myCash", "List/Cash"}})},
                    {Obj("Content", {}, entries), title, Text("Detail"), Text("Cash")});
    // The list starts inactive because opening it is what the test observes: the event and the
    // filled texts come from activating it.
    list["active"] = false;
    json buttons = json::array();
    for (int i = 1; i <= 6; ++i)
        buttons.push_back(Obj("Level" + std::to_string(i), {Comp("Image"), Comp("Button")}, {Text("Number")}));
    json shop = Obj("Shop");
    shop["active"] = false;
    // The loading panel is left active, unlike the shop, so that the test can see the grid hide it
    // at the start.
    json loading = Obj("Loading");
    json grid = Obj("Grid", {Comp("levelSelection", {{"levelsParent", "Grid/Levels"},
                                                     {"lock2d", "sprites/ui/lock.png"},
                                                     {"loadingPanel", "Loading"},
                                                     {"listShop", {"Shop"}}})},
                    {Obj("Levels", {}, buttons)});
    scene["objects"].push_back(list);
    scene["objects"].push_back(shop);
    scene["objects"].push_back(loading);
    scene["objects"].push_back(grid);
    return scene;
}

// The path has to name an existing object with a text, because neither lookup is checked before it
// is dereferenced.
std::string TextOf(const std::string& path) { return engine::World::Current().ObjectAtPath(path)->GetComponent<engine::Text>()->text; }

TEST_F(MissionSceneTest, TheMissionListShowsTheOpenedMissionsAndTryAgainStoresTheChosenOne) {
    playerPrefz::setCash(1234);
    // The second argument is the number of opened missions: with 3, entries 1 to 3 are shown and
    // entry 4 is not.
    Load(1, 3, ListScene());
    At("List")->SetActive(true);
    EXPECT_EQ(probe.Events(), (std::vector<std::string>{"mission_selection_button"}));
    EXPECT_EQ(TextOf("List/Cash"), "1234");
    EXPECT_TRUE(Active("List/Content/Entry1"));
    EXPECT_TRUE(Active("List/Content/Entry3"));
    EXPECT_FALSE(Active("List/Content/Entry4"));
    EXPECT_EQ(TextOf("List/Content/Entry2/Text"), "2. Dock brawl");
    EXPECT_EQ(TextOf("List/Title"), "Harbour run");  // entry 0 is selected
    EXPECT_EQ(At("List/Title")->GetComponent<localisation::Localize>()->Term, "Harbour run");

    auto* list = At("List")->GetComponent<missionSelection_UI>();
    // The list counts from 0 while missions count from 1: index 1 selects mission 2, which is the
    // number TryAgainButton stores below.
    list->selectionMissions(1);
    EXPECT_EQ(TextOf("List/Title"), "Dock brawl");
    EXPECT_EQ(TextOf("List/Detail"), "Fight");
    // The event from opening the list is dropped here, so the comparison below can expect exactly
    // one.
    probe.Clear();
    list->TryAgainButton();
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 2);
    EXPECT_EQ(probe.Events(), (std::vector<std::string>{"mission_2_tryAgain"}));
}

TEST_F(MissionSceneTest, TheLevelGridLocksLevelsPastTheOpenedOnesAndSendsLevelFiveToTheShop) {
    Load(1, 2, ListScene());
    EXPECT_FALSE(Active("Loading"));
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        engine::GameObject* button = At("Grid/Levels/Level" + std::to_string(i));
        const bool open = i <= 2;
        EXPECT_EQ(button->GetComponent<engine::Button>()->interactable, open);
        // The images have no sprite in the scene data, so a sprite on a button can only be the
        // lock the grid put there.
        EXPECT_EQ(button->GetComponent<engine::Image>()->sprite != nullptr, !open);
        EXPECT_EQ(Active("Grid/Levels/Level" + std::to_string(i) + "/Number"), open);
    }
    auto* grid = At("Grid")->GetComponent<levelSelection>();
    // The call goes past the button, which is locked with only two levels opened, and the number
    // is stored as given. This case has to run before the next one, because it needs the loading
    // panel still hidden.
    grid->levelPlay(4);
    EXPECT_TRUE(Active("Shop"));
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 4);
    EXPECT_FALSE(Active("Loading"));
    grid->levelPlay(2);
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 2);
    EXPECT_TRUE(Active("Loading"));
}

}  // namespace
}  // namespace missions_test
