// The four player characters of the shipped main scene: the one bought and selected in the menu is
// the one that plays — the camera, the minimap and the health bar with it, and the stick walks it.
// A stored selection that names no character plays the first one and says so.
#include <gtest/gtest.h>

#include "game/core/statics_.h"
#include "mission_flow.h"
#include "packages/character/HealthBar.h"
#include "packages/character/ThirdPersonCamera.h"
#include "packages/minimap/MiniMap.h"

namespace flows {
namespace {

const std::string kMenu = "MenuCanvas/MainMenu/";
const std::string kSel = kMenu + "PlayerSelectionPanel/";
const std::string kManager = "Gameplay/CharacterManager/";
const char* const kCharacters[] = {"Player", "Player2", "Player3", "Player4"};

class CharactersFlowTest : public MissionFlowTest {
protected:
    // Characters, then Next `steps` times, Buy, Select and the screen's own Play.
    void BuySelectAndPlay(int steps) {
        WaitForTheMenu();
        Click(kMenu + "Characters");
        world_->Frame(kFrame);
        for (int i = 0; i < steps; ++i) Click(kSel + "Next");
        Click(kSel + "Buy");
        Click(kSel + "Select");
        ASSERT_TRUE(Active(kSel + "Play"));
        Click(kSel + "Play");
        RunSeconds(3.1f);
        ASSERT_TRUE(RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3));
    }

    // Only character `index` is in play, and everything that follows the player follows it.
    static void ExpectPlaying(int index) {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(kManager + kCharacters[i]), i == index) << kCharacters[i];
        engine::GameObject* player = At(kManager + kCharacters[index]);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(statics_::currentPlayer.get(), player);
        EXPECT_EQ(At("Gameplay/PlayerCamera")->GetComponent<character::ThirdPersonCamera>()->target.get(), &player->transform());
        EXPECT_EQ(At(kHud)->GetComponent<minimap::MiniMap>()->target.get(), &player->transform());
        EXPECT_EQ(At(kHud)->GetComponent<character::HealthBar>()->health.get(),
                  player->GetComponent<character::HealthController>());
    }

    // The stick walks the character in play 3 m, and the camera keeps behind it.
    bool StickWalks(const std::string& path) {
        engine::GameObject* player = At(path);
        engine::GameObject* goal = engine::World::Current().CreateObject("TestGoal");
        goal->transform().SetPosition(player->transform().position() + engine::Vector3(3, 0, 0));
        bool reached = false;
        for (int i = 0; i < 10 * 60 && !reached; ++i) {
            reached = hallpass::app::SteerStick(*player, *goal, 0.8f);
            world_->Frame(kFrame);
        }
        hallpass::app::ReleaseStick();
        engine::World::Current().Destroy(goal);
        const engine::Vector3 camera = At("Gameplay/PlayerCamera")->transform().position();
        EXPECT_LT(glm::length(camera - player->transform().position()), 9.0f);
        return reached;
    }
};

TEST_F(CharactersFlowTest, ACharacterBoughtWithTheFirstDaysCashAndSelectedIsTheOneThatPlays) {
    bonusSeenToday_ = false;
    LaunchToMenu();
    WaitForTheMenu();
    ASSERT_TRUE(Active(kMenu + "DailyBonusScreen"));
    Click(kMenu + "DailyBonusScreen/Boxes/Day1");
    Click(kMenu + "DailyBonusScreen/Back");
    ASSERT_EQ(playerPrefz::getCash(), 300);

    BuySelectAndPlay(1);  // Lena, 200
    EXPECT_EQ(playerPrefz::getCash(), 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedPlayer"), 1);
    ASSERT_TRUE(InGameplayMode());
    ExpectPlaying(1);
    // A fresh game starts mission 1 at the first place, with the character chosen.
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 1);
    EXPECT_TRUE(StickWalks(kManager + "Player2"));
    // The run button reaches her too: running counts towards the profile's stamina.
    Hold(Hud("OnFoot/Sprint"), true, 8);
    EXPECT_TRUE(StickWalks(kManager + "Player2"));
    Hold(Hud("OnFoot/Sprint"), false, 8);
    EXPECT_GE(engine::PlayerPrefs::GetInt("cpe_stamina"), 1);
}

TEST_F(CharactersFlowTest, ACharacterChosenAfterTheSceneLoadedTakesTheStartPointOfTheLevel) {
    // Level 3 and no saved place: the controller's start routine has long put the character that
    // stood ready at level 3's start point when the menu changes the choice.
    SavedProgress(3, 3, 3000);
    LaunchToMenu();
    RunSeconds(1.5f);
    BuySelectAndPlay(2);  // Bruno, 3000
    EXPECT_EQ(playerPrefz::getCash(), 0);
    ExpectPlaying(2);
    const engine::Transform* start = At("Gameplay/Missions/StartPoints")->transform().GetChild(2);
    const engine::Vector3 at = At(kManager + "Player3")->transform().position();
    EXPECT_LT(glm::length(at - start->position()), 0.5f);
    EXPECT_TRUE(StickWalks(kManager + "Player3"));
}

TEST_F(CharactersFlowTest, ARestartStraightIntoGameplayKeepsTheChosenCharacter) {
    SavedProgress(2, 2, 5000);
    LaunchToMenu();
    BuySelectAndPlay(3);  // Kai, 5000
    ExpectPlaying(3);
    // The scene reloads straight into gameplay: the controller and the followers come up in the
    // same load.
    Click(Hud("PauseBtn"));
    Click(Hud("PausePanel/Restart"));
    ASSERT_TRUE(RunUntil([] { return InGameplayMode() && !Active("SceneFlow/LoadingPanel"); }, 6));
    ExpectPlaying(3);
    EXPECT_TRUE(StickWalks(kManager + "Player4"));
}

TEST_F(CharactersFlowTest, AStoredSelectionThatNamesNoCharacterPlaysTheFirstAndSaysSo) {
    struct Case {
        int stored;
        int plays;
    } cases[] = {{-1, 0}, {4, 0}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("SelectedPlayer", c.stored);
        LaunchToMenu();
        ASSERT_TRUE(PlayUntilReady());
        const std::string line = "gameController: the selected character " + std::to_string(c.stored) +
                                 " is not one of the 4 players; playing character 0";
        EXPECT_EQ(engine::Log::Contains(line), c.plays != c.stored);
        ExpectPlaying(c.plays);
        EXPECT_TRUE(StickWalks(kManager + kCharacters[c.plays]));
    }
}

}  // namespace
}  // namespace flows
