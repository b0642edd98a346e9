// The new-game buttons' cycle on game time, their store prompt, and the new-game canvas holder.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/links.h"
#include "game/services/NewGamesIconScript.h"
#include "game/services/adsController.h"

namespace {

// Every test starts with three child buttons of which only Button0 is active, and with the prompt
// hidden. The script's fields are filled by hand right after it is added, before the first frame
// runs, so the cycle has its buttons from the start.
class NewGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Links::ClearLog();
        auto* root = world.CreateObject("NewGames");
        popup = world.CreateObject("Prompt", &root->transform());
        popup->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            auto* b = world.CreateObject("Button" + std::to_string(i), &root->transform());
            b->SetActive(i == 0);
            buttons.push_back(b);
        }
        script = root->AddComponent<NewGamesIconScript>();
        script->newGamePopupPannel = popup;
        for (auto* b : buttons) script->NewGameButtons.push_back(b);
    }
    // The time scale is static and would outlive this test's world, so a test that stops time must
    // not leave it at 0 for the next one.
    void TearDown() override { engine::Time::SetTimeScale(1); }
    // Gives the index of the active button, or -1 when none is active. It also checks as it reads:
    // a second active button fails the running test, and the later index is then returned.
    int Shown() const {
        int shown = -1;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one button at a time";
                shown = static_cast<int>(i);
            }
        return shown;
    }

    engine::World world;
    engine::GameObject* popup = nullptr;
    std::vector<engine::GameObject*> buttons;
    NewGamesIconScript* script = nullptr;
};

TEST_F(NewGamesTest, EachButtonStaysNineSecondsAndTheFirstFifteenOnLaterRounds) {
    // When each change happens, in whole seconds of game time.
    std::vector<std::pair<int, int>> changes;
    int last = Shown();
    // 80 seconds of frames reach past the last expected change at 75 s and stop before the one
    // that would follow at 84 s.
    for (int frame = 1; frame <= 80 * 60; ++frame) {
        world.Frame(1.0f / 60.0f);
        if (Shown() != last) {
            last = Shown();
            // Adding one half before the cast rounds to the nearest second, so a sum of float
            // steps that lands on 8.99 still counts as 9.
            changes.emplace_back(static_cast<int>(engine::Time::time() + 0.5f), last);
        }
    }
    // In the first round each button holds nine seconds, giving 9, 18 and 27. From then on button
    // 0 holds fifteen, so the next changes are 27 + 15 = 42, 51, 60 and 60 + 15 = 75.
    const std::vector<std::pair<int, int>> expected = {{9, 1}, {18, 2}, {27, 0}, {42, 1}, {51, 2}, {60, 0}, {75, 1}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(engine::Log::Count("ChangeNewGameIcons()"), expected.size());

    engine::Time::SetTimeScale(0);
    // Twenty seconds of frames exceed both hold times, so button 1 would have given way if the
    // cycle counted frames or real time.
    for (int frame = 0; frame < 20 * 60; ++frame) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Shown(), 1) << "game time stands still at time scale 0";
}

TEST_F(NewGamesTest, ThePromptOpensTheStorePageOnlyWhenThePlayerSaysNow) {
    script->OpenNewGameMarket("com.orvo.citydrift");
    EXPECT_TRUE(popup->activeSelf());
    // Putting the prompt away with "later" must leave the link log empty, which also shows that
    // opening the prompt did not visit the store by itself.
    script->downloadLater();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(engine::Links::Log().empty());
    // A different package id than before, so the URL below can only come from the latest request
    // and not from the one put off.
    script->OpenNewGameMarket("com.orvo.farmstead");
    script->downloadNow();
    EXPECT_FALSE(popup->activeSelf());
    ASSERT_EQ(engine::Links::Log().size(), 1u);
    EXPECT_EQ(engine::Links::Log()[0].url, "market://details?id=com.orvo.farmstead");
    EXPECT_TRUE(engine::Links::Log()[0].accepted);
}

TEST_F(NewGamesTest, NoButtonsToCycleIsAWarningNotACrash) {
    script->NewGameButtons.clear();
    // Thirty seconds span more than three nine-second holds, so a warning given at each change
    // would be counted more than once.
    for (int frame = 0; frame < 30 * 60; ++frame) world.Frame(1.0f / 60.0f);
    EXPECT_EQ(engine::Log::Count("has no NewGameButtons; nothing cycles"), 1u);
}

TEST(AdsControllerTest, TheFirstHolderWinsAndHidesItsCanvas) {
    engine::World world;
    auto* first = world.CreateObject("AdsController");
    auto* canvas = world.CreateObject("NewGameCanvas", &first->transform());
    first->SetActive(false);  // created on its first activation, with its scene field set, as a load does
    auto* holder = first->AddComponent<adsController>();
    holder->newGameCanvas = canvas;
    first->SetActive(true);
    EXPECT_EQ(adsController::instance(), holder);
    EXPECT_FALSE(canvas->activeSelf());
    holder->newGameActive(true);
    EXPECT_TRUE(canvas->activeSelf());
    holder->newGameActive(false);
    EXPECT_FALSE(canvas->activeSelf());

    // A second holder on an object that is active from the start. After one frame it must be gone,
    // with instance() still pointing at the first.
    world.CreateObject("Late")->AddComponent<adsController>();
    world.Frame();
    EXPECT_EQ(adsController::instance(), holder);
    EXPECT_EQ(world.FindObjectsOfType<adsController>().size(), 1u);
}

}  // namespace
