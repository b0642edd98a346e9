// The gameplay HUD through its buttons: pause and the full map with their time scales, the
// countdown on physics steps, auto fire across reloads, the outcome displays and the pause
// panel's first-use hint.
#include "game/missions/gameUIController.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/playerPrefz.h"
#include "game/missions/missionSelect.h"
#include "game/missions/timeController.h"
#include "packages/character/HealthController.h"
#include "packages/minimap/MiniMap.h"
#include "player_parts_scene.h"

namespace missions_test {
namespace {

using engine::Time;

// The helpers look their object up on each call and keep no pointer, so a test can go on using
// them after Load or Relaunch has built the scene anew.
class HudTest : public PlayerPartsScene {
protected:
    gameUIController* hud() { return gameUIController::instance.get(); }
    std::string PlayerTag() { return At(kPlayer)->tag(); }
    // The path has to lead to an object with an engine::Text, because the result is dereferenced
    // at once. A hidden object can be read too: the countdown test reads the timer's text after
    // the timer has gone.
    std::string TextOf(const std::string& path) { return Get<engine::Text>(path)->text; }
};

TEST_F(HudTest, PauseStopsTimeAndTheCountdownAndResumeGivesThemBack) {
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_TRUE(Shown(Hud("OnFoot")));
    timeController::instance->startTimerLevel(30);
    Run(1.0f);
    // This is a copy of the static countdown value, taken just before the pause. One second off 30
    // leaves about 29, and the tolerance of 0.05 leaves room for two physics steps of 0.02 s.
    const float before = timeController::time;
    EXPECT_NEAR(before, 29, 0.05);

    Tap(Hud("PauseBtn"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown(Hud("PausePanel")));
    EXPECT_FALSE(Shown(Hud("OnFoot")));
    EXPECT_FALSE(Shown(Hud("Minimap")));
    EXPECT_FALSE(Shown(Hud("PauseBtn")));
    EXPECT_TRUE(Shown(Hud("Health"))) << "entry 0 of the controls is never hidden";
    Run(2.0f);
    // The comparison is exact on purpose: at a time scale of 0 no physics step may run, so the
    // value must not have moved by even one step.
    EXPECT_EQ(timeController::time, before);

    Tap(Hud("PausePanel/Resume"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(Hud("PausePanel")));
    EXPECT_TRUE(Shown(Hud("OnFoot")));
    EXPECT_TRUE(Shown(Hud("Minimap")));
    EXPECT_TRUE(Shown(Hud("PauseBtn")));
    Run(1.0f);
    // The count goes on from where the pause caught it, at about 29, and so reaches about 28. A
    // restart from 30 would miss the tolerance.
    EXPECT_NEAR(timeController::time, before - 1, 0.05);
}

TEST_F(HudTest, TheMapSlowsTimeAfterHalfASecondAndClosingItAlwaysGivesOne) {
    auto* map = Get<minimap::MiniMap>(kHud);
    // Closing the map before and after its slow-down has started.
    for (float openFor : {0.2f, 0.45f, 1.0f}) {
        SCOPED_TRACE("map open for " + std::to_string(openFor) + " s");
        Tap(Hud("MapBtn"));
        EXPECT_TRUE(map->isFullScreen());
        EXPECT_EQ(PlayerTag(), "PlayerDummy") << "enemies ignore the player while the map is open";
        EXPECT_TRUE(Shown(Hud("MapClose")));
        EXPECT_FALSE(Shown(Hud("OnFoot")));
        EXPECT_FALSE(Shown(Hud("MapBtn")));
        Run(openFor);
        // The lengths lie on both sides of the half second: 0.2 and 0.45 still see the normal
        // scale, 1.0 sees the slow one.
        EXPECT_FLOAT_EQ(Time::timeScale(), openFor < 0.5f ? 1.0f : gameUIController::kMapTimeScale);
        Tap(Hud("MapClose"));
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(map->isFullScreen());
        EXPECT_EQ(PlayerTag(), "Player");
        EXPECT_TRUE(Shown(Hud("OnFoot")));
        EXPECT_FALSE(Shown(Hud("MapClose")));
        // A slow-down still pending at the close would come due inside this second: 0.3 s after
        // closing for a map open for 0.2 s, and 0.05 s after closing for one open for 0.45 s.
        Run(1.0f);
        EXPECT_EQ(Time::timeScale(), 1) << "a slow-down left over from the map";
    }
}

TEST_F(HudTest, TheCountdownShowsWholeSecondsAndFailsBelowATenth) {
    timeController::instance->startTimerLevel(30);
    // The text shows the seconds cut down, not rounded: one step of 0.02 s leaves 29.98, which
    // reads as 29.
    world->Frame(kFrame);
    EXPECT_TRUE(Shown(Hud("Timer")));
    EXPECT_EQ(TextOf(Hud("Timer/Time")), "29") << "one physics step has run";
    Run(0.5f);
    EXPECT_EQ(TextOf(Hud("Timer/Time")), "29");
    // Together with the half second before, about 1.1 s have now run, so roughly 28.9 s are left
    // and the text drops to 28.
    Run(0.6f);
    EXPECT_EQ(TextOf(Hud("Timer/Time")), "28");
    // The step that leaves fewer than 0.1 s ends the count: the last value seen is 0.1 or a step more.
    float last = timeController::time;
    // The limit of 2400 frames turns a countdown that never ends into a failed check below instead
    // of an endless loop. The value is saved before the frame, because the frame that ends the
    // count leaves 0 behind.
    for (int i = 0; i < 60 * 40 && timeController::instance->isCounting(); ++i) {
        last = timeController::time;
        world->Frame(kFrame);
    }
    EXPECT_FALSE(timeController::instance->isCounting());
    EXPECT_GE(last, 0.1f - 1e-4f);
    // With two steps in the last frame, a value of 0.13 goes to 0.11 and then to 0.09, which ends
    // the count, so 0.13 is the last value the loop sees. The 1e-4 absorbs float rounding.
    EXPECT_LT(last, 0.1f + 0.02f * 2 + 1e-4f) << "at most the two steps of one frame before the end";
    EXPECT_EQ(timeController::time, 0);
    EXPECT_EQ(timeController::timeI, 0);
    EXPECT_FALSE(Shown(Hud("Timer")));
    // One more frame shows that the hidden timer's text has settled on 0 and does not keep the
    // last whole second.
    world->Frame(kFrame);
    EXPECT_EQ(TextOf(Hud("Timer/Time")), "0");
}

TEST_F(HudTest, AutoFireSurvivesAReloadOfTheScene) {
    EXPECT_TRUE(Shown(Hud("OnFoot/Fire")));
    Tap(Hud("OnFoot/AutoFire"));
    EXPECT_TRUE(statics_::AUTO_FIRE);
    EXPECT_FALSE(Shown(Hud("OnFoot/Fire")));
    EXPECT_TRUE(Shown(Hud("OnFoot/AutoFire/On")));
    EXPECT_FALSE(Shown(Hud("OnFoot/AutoFire/Off")));
    // AUTO_FIRE is a static and outlives the scene's objects, while the buttons are built again
    // from the scene data. The new HUD therefore has to set its buttons from the flag, or Fire
    // would be back while auto fire is on.
    Load();
    world->Frame(kFrame);
    EXPECT_TRUE(statics_::AUTO_FIRE);
    EXPECT_FALSE(Shown(Hud("OnFoot/Fire")));
    EXPECT_TRUE(Shown(Hud("OnFoot/AutoFire/On")));
    // The second tap goes to the rebuilt HUD, so it also shows that the new button still switches
    // the flag and the two icons.
    Tap(Hud("OnFoot/AutoFire"));
    EXPECT_FALSE(statics_::AUTO_FIRE);
    EXPECT_TRUE(Shown(Hud("OnFoot/Fire")));
    EXPECT_TRUE(Shown(Hud("OnFoot/AutoFire/Off")));
}

TEST_F(HudTest, TheWinPanelHealsThePlayerAndOffersTheNextLevelBelowFifteen) {
    // win() takes no player as an argument, so the static is pointed at the scene's player before
    // the first call.
    statics_::currentPlayer = At(kPlayer);
    auto* health = Get<character::HealthController>(kPlayer);
    // The values surround the limit: 14 is the last level that gets a Next button, 15 the first
    // that does not.
    struct Case {
        int currentLevel;
        bool next;
    } cases[] = {{1, true}, {14, true}, {15, false}, {16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("CURRENTLEVEL1 " + std::to_string(c.currentLevel));
        playerPrefz::setCurrentLevel(1, c.currentLevel);
        // Each round starts from the same health, since the reset undoes the healing of the round
        // before. Taking 150 off the full 200 leaves 50, and win() has to bring that to 165, which
        // is short of full.
        health->ResetHealth();
        health->TakeDamageValue(150);
        ASSERT_FLOAT_EQ(health->currentHealth(), 50);
        hud()->win();
        EXPECT_FLOAT_EQ(health->currentHealth(), 165);
        EXPECT_TRUE(Shown(Hud("Panels/WinPanel")));
        for (const char* other : {"MapFrame", "FailPanel", "Confirm"}) EXPECT_FALSE(Shown(Hud(std::string("Panels/") + other)));
        EXPECT_EQ(Shown(Hud("Panels/WinPanel/Next")), c.next);
        EXPECT_FALSE(Shown(Hud("OnFoot")));
        // Closing the panel here matters for the next round, whose check that the win panel is
        // shown would otherwise pass on a panel left open.
        hud()->resumeButton();
        EXPECT_FALSE(Shown(Hud("Panels/WinPanel")));
    }
}

TEST_F(HudTest, EachFailureWritesItsReasonEvenIntoATextFoundOnlyByName) {
    // A pointer to a member function lets one loop body call the three displays, each paired with
    // the text it has to write.
    struct Case {
        void (gameUIController::*display)();
        const char* text;
    } cases[] = {{&gameUIController::timeFail, "Time is over !"},
                 {&gameUIController::healthFail, "Player is dead !"},
                 {&gameUIController::drownFail, "Player is drowned !"}};
    const std::string failText = Hud("Panels/FailPanel/TextFailedMessage");
    for (bool byName : {false, true}) {
        // The reference stays null for the whole second round, so each display has to find the
        // text object itself and still write to it.
        if (byName) hud()->TextFailMessage = nullptr;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + (byName ? " (by name)" : ""));
            // The setup removes what the previous case left: the controls come back so that hiding
            // them is tested anew, and the text is emptied so that only this case's display can
            // supply the expected words.
            hud()->showControls();
            Get<engine::Text>(failText)->text.clear();
            hud()->hideShowPanels(2);
            (hud()->*c.display)();
            EXPECT_EQ(TextOf(failText), c.text);
            EXPECT_FALSE(Shown(Hud("OnFoot")));
        }
    }
}

TEST_F(HudTest, LeavingForTheMenuAsksFirstAndNoKeepsPlaying) {
    Tap(Hud("PauseBtn"));
    Tap(Hud("PausePanel/MainMenu"));
    EXPECT_TRUE(Shown(Hud("Panels/Confirm")));
    Tap(Hud("Panels/Confirm/No"));
    EXPECT_FALSE(Shown(Hud("Panels/Confirm")));
    // Answering No leads back to the pause panel and not straight into play, so the time scale has
    // to be still 0.
    EXPECT_TRUE(Shown(Hud("PausePanel")));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(HudTest, TheFingerHintShowsUntilTheInventoryTabIsFirstPressedAcrossLaunches) {
    Tap(Hud("PauseBtn"));
    EXPECT_TRUE(Shown(Hud("PausePanel/Finger")));
    Tap(Hud("PausePanel/Resume"));
    Tap(Hud("PauseBtn"));
    EXPECT_TRUE(Shown(Hud("PausePanel/Finger"))) << "only the inventory tab puts the hint away";
    Tap(Hud("PausePanel/InventoryTab"));
    EXPECT_FALSE(Shown(Hud("PausePanel/Finger")));
    EXPECT_TRUE(Shown(Hud("PausePanel/Pages/Inventory")));
    Tap(Hud("PausePanel/Resume"));
    Tap(Hud("PauseBtn"));
    EXPECT_FALSE(Shown(Hud("PausePanel/Finger")));

    // The relaunch starts over with a new scene, so the hint can stay away only if the press on
    // the tab was kept somewhere that outlasts the scene.
    Relaunch();
    Tap(Hud("PauseBtn"));
    EXPECT_TRUE(Shown(Hud("PausePanel")));
    EXPECT_FALSE(Shown(Hud("PausePanel/Finger")));
    EXPECT_FALSE(Shown(Hud("PausePanel/Pages"))) << "the pages start hidden";
}

TEST_F(HudTest, AnObjectiveAtTheStartAlmostFreezesTheGameUntilOK) {
    // The test edits the scene as JSON before loading it, which leaves the file itself untouched
    // for the other tests. The file has to be readable, as the result of ReadText is dereferenced
    // directly.
    auto doc = nlohmann::json::parse(*engine::Assets::ReadText(engine::Assets::PathOf("scenes/player_parts.json")));
    // Without the scene flow: its loading panel waits a second of scaled time, which an almost
    // frozen game never reaches.
    auto& objects = doc["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& o) { return o["name"] == "SceneFlow"; }),
                  objects.end());
    // Only root objects are searched, so the HUD has to be one of them. If nothing matched, the
    // flag would stay unset and the check for the objective panel below would fail.
    for (auto& o : doc["objects"])
        if (o["name"] == kHud)
            for (auto& c : o["components"])
                if (c["type"] == "gameUIController") c["fields"]["startFromObjective"] = true;
    // LoadSceneFromText returns an empty optional on success, so any value in it stops the test
    // here.
    ASSERT_EQ(engine::SceneManager::LoadSceneFromText(doc.dump(), "objective.json"), std::nullopt);
    world->Frame(kFrame);
    // At this scale one second of game time takes 100,000 real seconds. The scale is tiny but not
    // 0, unlike in the pause.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.00001f);
    EXPECT_TRUE(Shown(Hud("Objective")));
    EXPECT_FALSE(Shown(Hud("OnFoot")));
    hud()->setObjectiveText("Reach the gate");
    EXPECT_EQ(TextOf(Hud("Objective/Text")), "Reach the gate");
    Tap(Hud("Objective/OK"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(Hud("Objective")));
    EXPECT_TRUE(Shown(Hud("OnFoot")));
}

TEST_F(HudTest, ThePausePanelShowsTheCash) {
    // The cash is stored while the pause panel is still closed, so the number shown has to come
    // from the store and not from the scene's own text.
    playerPrefz::setCash(1234);
    Tap(Hud("PauseBtn"));
    EXPECT_EQ(TextOf(Hud("PausePanel/Cash")), "1234");
}

}  // namespace
}  // namespace missions_test

namespace missions_test {
namespace {

// These tests play whole missions in the same scene, so the HUD is checked together with the
// mission flow that drives it.
class HudMissionTest : public HudTest {
protected:
    // Walks forward (the W key) until `done` holds, for at most `seconds`.
    template <class F>
    bool WalkUntil(float seconds, F&& done) {
        engine::Input::SetKey(engine::KeyCode::W, true);
        bool reached = false;
        // The time limit is cut down to whole frames, and `done` is asked after each frame, so at
        // least one frame runs before the first answer. If the limit passes first, the result is
        // false.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !reached; ++i) {
            world->Frame(kFrame);
            reached = done();
        }
        // The key is released on both outcomes, and one more frame lets the player's controls see
        // the release. Without it the player would walk on into the next step of the test.
        engine::Input::SetKey(engine::KeyCode::W, false);
        world->Frame(kFrame);
        return reached;
    }
};

TEST_F(HudMissionTest, AMissionPassedWithTimeLeftStopsItsCountdownAndContinueOffersTheNext) {
    ASSERT_EQ(playerPrefz::getCurrentLevel(1), 1);
    ASSERT_TRUE(Shown("Goals/zeeGate"));
    // The test starts this countdown itself. The walk may take 8 s at most, so time is left when
    // the gate is reached.
    timeController::instance->startTimerLevel(30);
    ASSERT_TRUE(WalkUntil(8, [&] { return !Shown("Goals/zeeGate"); })) << "the gate is reached on foot";
    // A mission passes 2.6 s after its last trigger, so three seconds are enough to bring up the
    // win panel.
    Run(3);
    ASSERT_TRUE(Shown(Hud("Panels/WinPanel")));
    EXPECT_EQ(TextOf(Hud("Panels/WinPanel/Reward")), "500");
    EXPECT_FALSE(timeController::instance->isCounting());
    EXPECT_FALSE(Shown(Hud("Timer")));
    // The wait is longer than the whole count of 30 s, so a countdown that had been left running
    // would have had time to run out and show the failure.
    Run(35);
    EXPECT_FALSE(Shown("FailedCanvas")) << "the countdown of a passed mission fails nothing later";

    Tap(Hud("Panels/WinPanel/Continue"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(Hud("Panels/WinPanel")));
    EXPECT_TRUE(Shown(Hud("OnFoot")));
    EXPECT_TRUE(Shown(Hud("PauseBtn")));
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 2);
    EXPECT_TRUE(Shown("Offer/Marker2")) << "the next mission waits at its marker";
}

TEST_F(HudMissionTest, ATimedMissionRunOutFailsOnceAndContinueOffersItAgain) {
    // Both values are written before the relaunch, so that the new scene already starts with
    // mission 2 open and on offer.
    playerPrefz::setCurrentLevel(1, 2);
    playerPrefz::setOpenLevels(2);
    Relaunch();
    auto* offer = missionSelect::instance.get();
    // The marker is reported directly instead of being walked to, which keeps the test independent
    // of the way there.
    offer->Triggered(At("Offer/Marker2"));
    Tap("OfferCanvas/Yes");
    ASSERT_TRUE(timeController::instance->isCounting()) << "mission 2's first chunk starts the countdown";
    EXPECT_TRUE(Shown(Hud("Timer")));
    // The time limit comes from the mission's own data here, and 21 s are meant to outlast it.
    Run(21);
    EXPECT_TRUE(Shown("FailedCanvas"));
    EXPECT_FALSE(timeController::instance->isCounting());
    EXPECT_EQ(TextOf(Hud("Timer/Time")), "0");
    Tap("FailedCanvas/Continue");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Shown(Hud("OnFoot")));
    // A failure must not move the current level on: it stays at 2, and so the same marker is
    // offered again.
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 2);
    EXPECT_TRUE(Shown("Offer/Marker2"));
    EXPECT_FALSE(Shown("Goals/Gate2")) << "the failed mission's trigger is put away";
}

}  // namespace
}  // namespace missions_test
