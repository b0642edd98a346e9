// The main menu as a player's finger finds it, over the whole launch (the cross-promotion badge of
// the loader's services canvas included): every button is tapped where it is drawn, through the
// hit test, and the back key walks out of panels into the exit dialog without quitting.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/input.h"
#include "engine/ui/back_button.h"
#include "flow_fixture.h"
#include "game/frontend/mainMenu.h"

namespace flows {
namespace {

const std::string kMenu = "MenuCanvas/MainMenu/";

class MenuTouchTest : public GameFlowTest {
protected:
    // The promotion icons come from the server as usual; no promotion interstitial does, so the
    // ads the menu asks for cover nothing.
    void AdsAsUsual() override {
        GameFlowTest::AdsAsUsual();
        services_.server.ClearRule("/CrossPromotion/EnableController.php");
        for (const char* game : {"citydrift", "skyrunner", "blockpuzzle", "farmstead"})
            services_.server.SetRule(std::string("/CrossPromotion/Interstitials/com.orvo.") + game + ".jpg",
                                     tools::ServicesRule().WithStatus(404));
    }
    void Back() {
        engine::Input::PressKey(engine::KeyCode::Escape);
        world_->Frame(kFrame);
        world_->Frame(kFrame);
    }
};

TEST_F(MenuTouchTest, EveryMenuButtonCanBeTappedWhereItIsDrawn) {
    LaunchToMenu();
    WaitForTheMenu();
    // The promoted games' icons arrive from the loopback server and show over the menu.
    ASSERT_TRUE(RunUntilOnline([] { return Active("CrossPromoCanvas/CrossPromoPannel"); }, 30));
    ASSERT_EQ(At("CrossPromoCanvas/CrossPromoPannel")->transform().localScale(), engine::Vector3(1, 1, 1));
    const bool music = statics_::music, sound = statics_::sound;
    auto interstitials = [] { return services_test::ServicesProbe::Interstitials().size(); };
    struct Step {
        std::string tap;
        std::function<bool()> then;  // what the tap did; empty: the tap reaching it is the check
    };
    size_t links = 0;
    auto newLink = [&links] {
        const size_t now = engine::Links::Log().size();
        const bool opened = now > links;
        links = now;
        return opened;
    };
    size_t shown = interstitials();
    auto newAd = [&] {
        const bool more = interstitials() > shown;
        shown = interstitials();
        return more;
    };
    const Step steps[] = {
        {"CrossPromoCanvas/CrossPromoPannel/Icon", newLink},  // before the missions list hides it
        {kMenu + "Missions", [&] { return newAd() && Active(kMenu + "MissionList"); }},
        {kMenu + "MissionList/Close", [] { return !Active(kMenu + "MissionList"); }},
        {kMenu + "Inventory", [&] { return newAd() && Active(kMenu + "InventoryPanel"); }},
        {kMenu + "InventoryPanel/GetCash", [] { return Active(kMenu + "InventoryPanel/CashPanel/Main"); }},
        // No video fills in this launch: the cash video is asked for and says so.
        {kMenu + "InventoryPanel/CashPanel/Main/WatchVideo",
         [] { return engine::Log::Contains("Rewarded_Video_Not_Available_OnRewardedLocation1"); }},
        {kMenu + "InventoryPanel/CashPanel/Main/Close", [] { return !Active(kMenu + "InventoryPanel/CashPanel"); }},
        {kMenu + "InventoryPanel/ItemList/Boxes/Weapon2", [] { return Active(kMenu + "InventoryPanel/Previews/Preview2"); }},
        {kMenu + "InventoryPanel/ItemList/Boxes/Item1", [] { return Active(kMenu + "InventoryPanel/Previews/Preview7"); }},
        {kMenu + "InventoryPanel/Back", [] { return !Active(kMenu + "InventoryPanel"); }},
        {kMenu + "Settings", [] { return Active(kMenu + "SettingsPanel"); }},
        {kMenu + "SettingsPanel/Box/MusicButton", [&] { return statics_::music != music; }},
        {kMenu + "SettingsPanel/Box/SoundButton", [&] { return statics_::sound != sound; }},
        {kMenu + "SettingsPanel/Box/Quality0/Button", [] { return mainMenu::QualityLevel() == 0; }},
        {kMenu + "SettingsPanel/Box/Quality2/Button", [] { return mainMenu::QualityLevel() == 2; }},
        {kMenu + "SettingsPanel/Box/Quality1/Button", [] { return mainMenu::QualityLevel() == 1; }},
        {kMenu + "SettingsPanel/Box/Close", [] { return !Active(kMenu + "SettingsPanel"); }},
        {kMenu + "Language", [] { return Active(kMenu + "LanguagePanel"); }},
        {kMenu + "LanguagePanel/Box/Row0", {}},
        {kMenu + "LanguagePanel/Box/Row1", {}},
        {kMenu + "LanguagePanel/Box/Row2", {}},
        {kMenu + "LanguagePanel/Box/Row3", {}},
        // The first language choice of an installation leads on to the daily bonus screen.
        {kMenu + "LanguagePanel/Box/Close", [] { return !Active(kMenu + "LanguagePanel") && Active(kMenu + "DailyBonusScreen"); }},
        {kMenu + "DailyBonusScreen/Back", [] { return !Active(kMenu + "DailyBonusScreen"); }},
        {kMenu + "Rate", [] { return Active(kMenu + "PanelRateUs"); }},
        {kMenu + "PanelRateUs/Box/No", [] { return !Active(kMenu + "PanelRateUs"); }},
        {kMenu + "Rate", [] { return Active(kMenu + "PanelRateUs"); }},
        {kMenu + "PanelRateUs/Box/Yes", newLink},
        {kMenu + "MoreGames", [] { return Active(kMenu + "PanelMoreGames"); }},
        {kMenu + "PanelMoreGames/Box/No", [] { return !Active(kMenu + "PanelMoreGames"); }},
        {kMenu + "MoreGames", [] { return Active(kMenu + "PanelMoreGames"); }},
        {kMenu + "PanelMoreGames/Box/Yes", newLink},
        {kMenu + "Social/VideoChannel", newLink},
        {kMenu + "Social/SocialPage", newLink},
        {kMenu + "Social/ShortMessages", newLink},
        {kMenu + "Exit", [] { return Active(kMenu + "PanelExit"); }},
        {kMenu + "PanelExit/Box/No", [] { return !Active(kMenu + "PanelExit"); }},
        {kMenu + "Play", {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("tap " + s.tap);
        newLink();
        Click(s.tap);
        world_->Frame(kFrame);
        if (s.then) {
            EXPECT_TRUE(s.then());
        }
        // Whatever a Yes left open is closed again, as the player would, so the next button shows.
        for (const char* panel : {"PanelRateUs", "PanelMoreGames"})
            if (s.tap.ends_with("Yes") && Active(kMenu + panel)) Click(kMenu + panel + "/Box/No");
    }
    RunSeconds(3.1f);
    EXPECT_TRUE(InGameplayMode());

    // The exit dialog's Yes and the delete-all button end the menu, so each gets a launch of its own.
    LaunchToMenu();
    WaitForTheMenu();
    Click(kMenu + "Exit");
    Click(kMenu + "PanelExit/Box/Yes");
    EXPECT_TRUE(engine::Application::quitRequested());
    LaunchToMenu();
    WaitForTheMenu();
    Click(kMenu + "DeleteAll");
    world_->Frame(kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(MenuTouchTest, TheBackKeyClosesTheTopmostPanelThenAsksToExitButNeverQuits) {
    LaunchToMenu();
    WaitForTheMenu();
    Click(kMenu + "Settings");
    // The open panel covers the menu: a tap on a button under it is refused, naming what caught it.
    const auto covered = engine::PointerEvents::TapElement(kMenu + "Rate");
    ASSERT_NE(covered, std::nullopt);
    EXPECT_NE(covered->find("was caught by 'MenuCanvas/MainMenu/SettingsPanel"), std::string::npos) << *covered;
    EXPECT_FALSE(Active(kMenu + "PanelRateUs"));

    Back();
    EXPECT_FALSE(Active(kMenu + "SettingsPanel"));
    EXPECT_FALSE(Active(kMenu + "PanelExit"));
    Back();
    EXPECT_TRUE(Active(kMenu + "PanelExit"));
    Back();
    EXPECT_FALSE(Active(kMenu + "PanelExit"));
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_FALSE(world_->quitRequested());
    EXPECT_TRUE(InMenuMode());

    // In gameplay the back key pauses, and resumes again.
    PlayToGameplay();
    ASSERT_TRUE(InGameplayMode());
    ASSERT_TRUE(RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3));
    Back();
    EXPECT_TRUE(Active("Gameplay/GameplayHUD/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Back();
    EXPECT_FALSE(Active("Gameplay/GameplayHUD/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(InGameplayMode());
    EXPECT_FALSE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace flows
