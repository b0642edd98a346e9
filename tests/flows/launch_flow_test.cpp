// From launch to the main menu: the loader's first-run initialisation, every launch in menu mode,
// the loading panel, and delete-all bringing the first run back.
#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "flow_fixture.h"
#include "game/core/playerPrefz.h"

namespace flows {
namespace {

using engine::PlayerPrefs;

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& e : PlayerPrefs::Entries()) keys.push_back(e.key);
    return keys;
}

TEST_F(GameFlowTest, AFreshInstallWritesTheFirstRunKeysAndNothingElse) {
    bonusSeenToday_ = false;
    Launch();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("initOnce"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("OPENLEVELS"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENTLEVEL1"), 1);
    EXPECT_TRUE(statics_::bd_mainMenuFirst);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);

    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10));
    RunSeconds(2);
    // The menu's daily bonus screen opens on a fresh install: it stores when it did, and day 1.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"CURRENTLEVEL1", "DAILYBONUSI", "OPENLEVELS", "initOnce", "sysString"}));
}

TEST_F(GameFlowTest, ASecondLaunchChangesNoneOfThem) {
    LaunchToMenu();
    playerPrefz::setOpenLevels(3);
    playerPrefz::setCurrentLevel(1, 2);
    RunSeconds(0.1f);
    const auto before = PlayerPrefs::Entries().size();

    LaunchToMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("initOnce"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("OPENLEVELS"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENTLEVEL1"), 2);
    EXPECT_EQ(PlayerPrefs::Entries().size(), before);
}

TEST_F(GameFlowTest, EveryLaunchOpensTheMainMenu) {
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch + 1));
        LaunchToMenu();
        EXPECT_TRUE(InMenuMode());
        EXPECT_TRUE(statics_::bd_mainMenuFirst);
        EXPECT_FALSE(statics_::playGameBoolz);
        EXPECT_TRUE(engine::Log::Contains("Awake Calling"));
        // Leave something behind in the store and in the process; the next launch still opens the menu.
        if (launch == 0) PlayToGameplay();
    }
}

TEST_F(GameFlowTest, TheLoadingPanelFallsBackToTheFirstChildAndHidesAfterOneSecond) {
    LaunchToMenu();
    auto* flow = mainSceneFlow::instance.get();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->loadingPanel(), At("SceneFlow/LoadingPanel"));
    EXPECT_TRUE(Active("SceneFlow/LoadingPanel"));
    // The menu's own overlay is gone from its first update on.
    EXPECT_FALSE(Active("MenuCanvas/MainMenu/LoadingPanel"));
    RunSeconds(1.1f);
    EXPECT_FALSE(Active("SceneFlow/LoadingPanel"));
}

TEST_F(GameFlowTest, DeleteAllRunsTheFirstRunInitialisationAgain) {
    LaunchToMenu();
    playerPrefz::setOpenLevels(5);
    playerPrefz::setCash(900);
    playerPrefz::SetLanguageSettingsPref();
    PlayerPrefs::SetString("Language", "Deutsch");
    WaitForTheMenu();

    Click("MenuCanvas/MainMenu/DeleteAll");
    world_->Frame(kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"CURRENTLEVEL1", "OPENLEVELS", "initOnce"}));
    EXPECT_EQ(playerPrefz::getCash(), 0);
    EXPECT_EQ(playerPrefz::GetLanguage(), "English");
    EXPECT_EQ(playerPrefz::GetLanguageSettingsPref(), 0);

    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().buildIndex == 1; }, 10));
    world_->Frame(kFrame);
    EXPECT_TRUE(InMenuMode());
    // And it lasts: the next launch finds the fresh keys.
    LaunchToMenu();
    EXPECT_EQ(PlayerPrefs::GetInt("OPENLEVELS"), 1);
}

}  // namespace
}  // namespace flows
