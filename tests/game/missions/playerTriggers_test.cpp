// The player's trigger volumes, walked into on the quay: a fall into the water fails the mission
// once, with one interstitial and the drowned text, and a restart does not drown the player again;
// the mission marker opens and closes the offer; the sword pick-up.
#include "game/missions/playerTriggers.h"

#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "engine/ui/text.h"
#include "game/core/playerPrefz.h"
#include "game/missions/characterGameManager.h"
#include "game/missions/LineDrawer.h"
#include "game/missions/gameController.h"
#include "game/missions/level_completer.h"
#include "packages/character/ItemManager.h"
#include "player_parts_scene.h"

namespace missions_test {
namespace {

// Adds walking and relaunching to the quay fixture, whose SetUp has already loaded the scene and
// waited until the player is in control.
class TriggersTest : public PlayerPartsScene {
protected:
    // Walks forward (the W key) until `done` holds, for at most `seconds`; true when it did.
    template <class F>
    bool WalkUntil(float seconds, F&& done) {
        engine::Input::SetKey(engine::KeyCode::W, true);
        bool reached = false;
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !reached; ++i) {
            world->Frame(kFrame);
            // The condition is looked at after each frame, never before the first, so at least one
            // frame is walked even if it already holds.
            reached = done();
        }
        // The key is released whether or not the condition was met, and one more frame runs so
        // that the release is taken in. Checks after a walk therefore see the world one frame
        // later than the moment `done` held.
        engine::Input::SetKey(engine::KeyCode::W, false);
        world->Frame(kFrame);
        return reached;
    }
    void RelaunchAt(int level) {
        // The level goes into the store before the relaunch, which keeps the store but builds a
        // new world that reads it. Pointers into the old world are invalid afterwards and must be
        // fetched again.
        playerPrefz::setCurrentLevel(1, level);
        playerPrefz::setOpenLevels(level);
        Relaunch();
    }
    static std::vector<std::string> GameOverAds() {
        std::vector<std::string> out;
        // Other placements may be recorded as well, so only those with "Game_Over" in their name
        // are counted.
        for (const std::string& p : services_test::ServicesProbe::Interstitials())
            if (p.find("Game_Over") != std::string::npos) out.push_back(p);
        return out;
    }
    // Looked up on each call, because a relaunch replaces the player object.
    engine::GameObject* player() { return At(kPlayer); }
};

TEST_F(TriggersTest, OneFallIntoTheWaterFailsOnceWithTheDrownedText) {
    engine::Log::Clear();
    auto* triggers = player()->GetComponent<playerTriggers>();
    ASSERT_TRUE(WalkUntil(10, [&] { return triggers->inWater(); })) << "off the quay's edge into the basin";
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the failure comes 0.12 s after the fall";
    // 12 frames, which together with the one that ended the walk go well past the 0.12 s delay.
    Run(0.2f);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(Shown(Hud("Panels/FailPanel")));
    EXPECT_EQ(Get<engine::Text>(Hud("Panels/FailPanel/TextFailedMessage"))->text, "Player is drowned !");
    EXPECT_FALSE(Shown("FailedCanvas")) << "the water volume leaves the failure to the player's trigger";
    EXPECT_EQ(GameOverAds().size(), 1u);
    EXPECT_TRUE(gameController::GamePlayOver);
}

TEST_F(TriggersTest, ARestartAfterDrowningDoesNotPutThePlayerBackInTheWater) {
    RelaunchAt(2);
    // The z of 10 is the value looked for in "locSave3" below.
    player()->transform().SetPosition({2, 0, 10});
    world->NotifyQuit();  // a place on the quay saved on an earlier quit
    RelaunchAt(2);
    auto* triggers = player()->GetComponent<playerTriggers>();
    ASSERT_TRUE(WalkUntil(10, [&] { return triggers->inWater(); }));
    Run(0.2f);
    ASSERT_TRUE(Shown(Hud("Panels/FailPanel")));
    // The player is in the water at this moment, so this call must leave the saved place alone;
    // otherwise the next launch would start in the basin.
    characterGameManager::instance->funcSaveLoc();  // what the restart does before reloading
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("locSave3"), 10) << "the place before the fall stays saved";

    RelaunchAt(2);
    // 3 s is far longer than the 0.12 s a fall needs to fail, so a player put back in the water
    // would have shown the panel by now.
    Run(3);
    EXPECT_FALSE(Shown(Hud("Panels/FailPanel")));
    EXPECT_FALSE(player()->GetComponent<playerTriggers>()->inWater());
}

TEST_F(TriggersTest, TheCurrentMarkerOpensTheOfferAndLeavingItClosesIt) {
    RelaunchAt(2);
    ASSERT_TRUE(Shown("Offer/Marker2"));
    EXPECT_FALSE(Shown("Offer/Marker1")) << "only the current mission's marker stands";
    ASSERT_TRUE(WalkUntil(3, [&] { return Shown("OfferCanvas"); })) << "the marker is north of the start point";
    EXPECT_EQ(Get<engine::Text>("OfferCanvas/Title")->text, "Against the clock");
    EXPECT_EQ(Get<engine::Text>("OfferCanvas/Reward")->text, "300");
    // The second walk carries on from where the first stopped, inside the marker.
    ASSERT_TRUE(WalkUntil(3, [&] { return !Shown("OfferCanvas"); })) << "walking on through the marker";
    // The position shows that the offer closed because the player went on northwards.
    EXPECT_GT(player()->transform().position().z, 1.5f);
}

TEST_F(TriggersTest, TheSwordPickUpUnlocksTheSwordAndGivesTheWeaponItems) {
    // The opposite of the expected result is stored first: sword 3 instead of 0, and gun 0 locked.
    // The checks below can then pass only through the pick-up.
    playerPrefz::setCurrentSword(3);
    playerPrefz::lockThisGun(0);
    // The quay has missions of its own; this adds the classic completer, whose win the last checks
    // wait for.
    world->CreateObject("ClassicLevel")->AddComponent<level_completer>();
    auto* items = player()->GetComponent<character::ItemManager>();
    ASSERT_EQ(items->ItemAmount(3), 0);
    engine::Log::Clear();
    ASSERT_TRUE(WalkUntil(3, [&] { return !Shown("SwordPickup"); }));
    EXPECT_EQ(playerPrefz::getCurrentSword(), 0);
    EXPECT_TRUE(playerPrefz::gunIsUnlocked(0));
    EXPECT_EQ(items->ItemAmount(3), 1);
    EXPECT_TRUE(engine::Log::Contains("assign Weapons"));
    // The walk's last frame and these 180 make about 3.02 s, short of 3.5. The 36 frames that
    // follow bring it to about 3.62 s, so the win must fall between the two checks.
    Run(3.0f);
    EXPECT_FALSE(Shown(Hud("Panels/WinPanel")));
    Run(0.6f);
    EXPECT_TRUE(Shown(Hud("Panels/WinPanel"))) << "the classic level passes 3.5 s after the pick-up";
    EXPECT_EQ(Get<engine::Text>(Hud("Panels/WinPanel/Reward"))->text, "150$");
}

}  // namespace
}  // namespace missions_test

namespace missions_test {
namespace {

TEST_F(TriggersTest, ATriggerNoStageWaitsForReAimsTheLineAndTheLastOneHidesIt) {
    ASSERT_TRUE(Shown("Goals/zeeGate"));
    auto* drawer = Get<LineDrawer>("Effects/DirectionLine");
    engine::Transform& elsewhere = At("Quay")->transform();
    // Both ends are put on the quay itself, a target no mission uses, so that a re-aimed line can
    // be recognised by its second point.
    drawer->AddPoints(elsewhere, elsewhere);
    // The size is tested first, since points[1] may be read only when there are two points.
    ASSERT_TRUE(WalkUntil(3, [&] { return drawer->points.size() == 2 && drawer->points[1].get() != &elsewhere; }))
        << "walking through the decoy";
    EXPECT_EQ(drawer->points[1].get(), &At("Goals/zeeGate")->transform()) << "aimed at the current chunk's trigger";
    EXPECT_EQ(drawer->points[0].get(), &player()->transform());
    EXPECT_TRUE(Shown("Goals/zeeGate")) << "the decoy ended nothing";
    // Walking on reaches the real trigger. It ends the mission's last chunk, so its goal is hidden
    // and the line has nothing left to point at.
    ASSERT_TRUE(WalkUntil(4, [&] { return !Shown("Goals/zeeGate"); }));
    EXPECT_FALSE(Shown("Effects/DirectionLine")) << "the mission has no chunk after the gate";
}

}  // namespace
}  // namespace missions_test
