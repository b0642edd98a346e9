// Menu and gameplay in one scene: play without a reload, the three reloads and their flags, and
// the background views that go on across a return to the menu.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/core/playerPrefz.h"

namespace flows {
namespace {

TEST_F(GameFlowTest, PlayEntersGameplayAfterThreeSecondsWithoutAReload) {
    LaunchToMenu();
    mainSceneFlow* flow = mainSceneFlow::instance.get();
    ASSERT_NE(flow, nullptr);
    const engine::Ref<engine::GameObject> sceneFlowObject = &flow->gameObject();

    WaitForTheMenu();
    probe_.Clear();
    engine::Log::Clear();
    Click("MenuCanvas/MainMenu/Play");
    EXPECT_EQ(probe_.Interstitials(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(probe_.Events(), std::vector<std::string>{"play_btn_click"});
    EXPECT_EQ(At("CrossPromoCanvas/CrossPromoPannel")->transform().localScale(), engine::Vector3(0, 0, 0));

    RunSeconds(2.9f);
    EXPECT_TRUE(InMenuMode());
    EXPECT_TRUE(statics_::bd_mainMenuFirst);
    EXPECT_FALSE(statics_::playGameBoolz);

    RunSeconds(0.2f);
    EXPECT_TRUE(InGameplayMode());
    EXPECT_FALSE(statics_::bd_mainMenuFirst);
    EXPECT_TRUE(statics_::playGameBoolz);
    EXPECT_TRUE(engine::Log::Contains("Gameplay Load"));
    // Same scene, same objects: nothing was reloaded.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(sceneFlowObject);
    EXPECT_EQ(mainSceneFlow::instance.get(), flow);
    EXPECT_TRUE(Active("Environment"));
    // The loading panel covers the hand-over until the player is ready.
    EXPECT_TRUE(Active("SceneFlow/LoadingPanel"));
}

TEST_F(GameFlowTest, TheThreeReloadsSetTheirFlagsAndLeaveTimeRunning) {
    const std::vector<std::string> toMenu = {"Gameplay/GameplayHUD/PauseBtn", "Gameplay/GameplayHUD/PausePanel/MainMenu",
                                             "Gameplay/GameplayHUD/Panels/Confirm/Yes"};
    const std::vector<std::string> restart = {"Gameplay/GameplayHUD/PauseBtn", "Gameplay/GameplayHUD/PausePanel/Restart"};
    const std::vector<std::string> tryAgain = {"MenuCanvas/MainMenu/Missions", "MenuCanvas/MainMenu/MissionList/TryAgain"};
    struct Case {
        std::vector<std::string> taps;  // the buttons that lead to the scene flow's operation
        const char* op;
        bool fromGameplay;
        bool playGameBoolz, bd_mainMenuFirst;
        bool gameplayAfter;
    } cases[] = {
        {toMenu, "mainMenuButton", true, false, true, false},
        {restart, "restartGameButton", true, true, false, true},
        {tryAgain, "restartGameButton_MissionTryAgain", false, true, false, true},
        {{}, "restartGameButton", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + (c.fromGameplay ? " from gameplay" : " from the menu"));
        LaunchToMenu();
        if (c.fromGameplay) {
            PlayToGameplay();
            ASSERT_TRUE(RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3));
        } else {
            WaitForTheMenu();
        }
        statics_::music = false;
        statics_::sound = false;
        playerPrefz::setOpenLevels(4);
        playerPrefz::setCurrentLevel(1, 4);
        mainSceneFlow* before = mainSceneFlow::instance.get();
        engine::Time::SetTimeScale(0);  // paused

        if (!c.taps.empty()) {
            for (const auto& tap : c.taps) Click(tap);
        } else {
            ASSERT_TRUE(before->type().Call(*before, c.op, {}));
        }
        world_->Frame(kFrame);  // the reload happens at the end of this frame
        mainSceneFlow* after = mainSceneFlow::instance.get();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(statics_::playGameBoolz, c.playGameBoolz);
        EXPECT_EQ(statics_::bd_mainMenuFirst, c.bd_mainMenuFirst);
        EXPECT_EQ(InGameplayMode(), c.gameplayAfter);
        EXPECT_EQ(InMenuMode(), !c.gameplayAfter);
        // The reload keeps the process's switches and the stored mission.
        EXPECT_FALSE(statics_::music);
        EXPECT_FALSE(statics_::sound);
        // (the mission list's try-again stores its chosen mission: the first, selected when it opens)
        EXPECT_EQ(playerPrefz::getCurrentLevel(1), c.taps == tryAgain ? 1 : 4);
        // Time runs in the new scene: its loading panel goes away after a second.
        RunSeconds(1.1f);
        EXPECT_FALSE(Active("SceneFlow/LoadingPanel"));
    }
}

// The index of the one active background view, or -1.
int ShownView() {
    engine::GameObject* views = engine::GameObject::Find("MenuViews");
    if (!views) return -1;
    int shown = -1;
    for (int i = 0; i < views->transform().childCount(); ++i) {
        if (!views->transform().GetChild(i)->gameObject().activeSelf()) continue;
        if (shown >= 0) return -2;  // more than one
        shown = i;
    }
    return shown;
}

TEST_F(GameFlowTest, BackgroundViewsCycleAndGoOnAfterAReturnToTheMenu) {
    LaunchToMenu();
    std::vector<int> seen{ShownView()};
    auto watch = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world_->Frame(kFrame);
            if (ShownView() != seen.back()) seen.push_back(ShownView());
        }
    };
    watch(21);  // views change every 5 s
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));

    PlayToGameplay();
    // The view shown when the menu was left (the cycle ran on during the 3 s hand-over).
    watch(0);
    const int last = seen.back();
    ASSERT_TRUE(RunUntil([] { return !Active("SceneFlow/LoadingPanel"); }, 3));
    Click("Gameplay/GameplayHUD/PauseBtn");
    Click("Gameplay/GameplayHUD/PausePanel/MainMenu");
    Click("Gameplay/GameplayHUD/Panels/Confirm/Yes");
    world_->Frame(kFrame);
    world_->Frame(kFrame);
    ASSERT_TRUE(InMenuMode());
    EXPECT_EQ(ShownView(), (last + 1) % 3);
}

}  // namespace
}  // namespace flows
