// The character bridge on the quay: the wait for play and the offer, the first place and mission 1
// on a fresh game, the saved place (and what a damaged one does), the stored weapon, and the place
// saved on quit and before a reload.
#include "game/missions/characterGameManager.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "game/core/playerPrefz.h"
#include "game/missions/currentWeapon.h"
#include "engine/ui/rect_transform.h"
#include "game/missions/missionSelect.h"
#include "packages/character/CharacterLooks.h"
#include "packages/character/MeleeWeapon.h"
#include "player_parts_scene.h"

namespace missions_test {
namespace {

using engine::PlayerPrefs;
using engine::Vector3;

// Run times in these tests are picked around two moments after play begins: at 0.45 s the bridge
// places the player, at 0.81 s the gameplay controller does. A check at 0.5 or 0.6 s therefore
// sees the bridge's result alone.
class BridgeTest : public PlayerPartsScene {
protected:
    engine::GameObject* player() { return At(kPlayer); }
    Vector3 PlayerAt() { return player()->transform().position(); }
    float PlayerYaw() { return engine::ToEuler(player()->transform().rotation()).y; }
    // Writes straight to the store without going through the bridge, which lets a test plant a NaN
    // or an infinity. The position comes first, then the Euler angles in degrees, an order that
    // must match the keys in kLocSave.
    static void SavePlace(Vector3 p, Vector3 euler) {
        const float v[6] = {p.x, p.y, p.z, euler.x, euler.y, euler.z};
        for (int i = 0; i < 6; ++i) PlayerPrefs::SetFloat(characterGameManager::kLocSave[i], v[i]);
    }
    // A relaunch into gameplay at stored level `level`, stopping as soon as the scene is loaded.
    void RelaunchAt(int level) {
        // Both levels are stored before the load, as the new scene starts from them. The old world
        // is destroyed on the way, so pointers into it, such as an earlier player(), must be
        // fetched again.
        playerPrefz::setCurrentLevel(1, level);
        playerPrefz::setOpenLevels(level);
        world.reset();
        NewProcess();
        store.Relaunch();
        NewWorld();
        Load(false);
    }
    // std::remainder folds the difference into -180 to 180, so angles on both sides of a full turn
    // count as close: 359.98 and 0 differ by 0.02 and pass.
    static bool AngleNear(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)) < 0.05f; }
};

TEST_F(BridgeTest, AFreshGameStartsMissionOneAtTheFirstPlaceWithoutTheOffer) {
    RelaunchAt(1);
    // Until 0.45 s after play began (and the offer exists) the loading panel stays and nothing moves.
    Run(0.4f);
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(characterGameManager::instance->started());
    EXPECT_FALSE(missionSelect::currentlyInMission);
    Run(0.1f);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(characterGameManager::instance->started());
    EXPECT_EQ(statics_::currentPlayer.get(), player());
    EXPECT_EQ(PlayerAt(), (Vector3{0, 0, 2})) << "the first starting place";
    EXPECT_TRUE(missionSelect::currentlyInMission);
    EXPECT_TRUE(Shown("Goals/zeeGate")) << "mission 1 runs";
    EXPECT_FALSE(Shown("OfferCanvas"));
    // The gameplay controller's placement comes later (0.81 s) and decides.
    Run(0.5f);
    EXPECT_EQ(PlayerAt(), (Vector3{0, 0, -5}));
}

TEST_F(BridgeTest, AfterQuittingAtLevelThreeTheNextStartRestoresThePlaceAndYaw) {
    RelaunchAt(3);
    Run(1.5f);
    player()->transform().SetPosition({6, 0, -2});
    // The pitch of 10 and the roll of 5 are there to be dropped: after the relaunch only the yaw
    // of 135 may come back.
    player()->transform().SetRotation(engine::FromEuler({10, 135, 5}));
    world->NotifyQuit();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("locSave1"), 6);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("locSave3"), -2);

    RelaunchAt(3);
    Run(0.6f);
    EXPECT_TRUE(characterGameManager::instance->started());
    EXPECT_LT(glm::length(PlayerAt() - Vector3{6, 0, -2}), 1e-3f);
    const Vector3 e = engine::ToEuler(player()->transform().rotation());
    EXPECT_TRUE(AngleNear(e.y, 135)) << e.y;
    EXPECT_TRUE(AngleNear(e.x, 0) && AngleNear(e.z, 0)) << "no pitch or roll: " << e.x << ", " << e.z;
    EXPECT_FALSE(missionSelect::currentlyInMission) << "past level 1 the mission waits at its marker";
    Run(1.0f);
    EXPECT_LT(glm::length(PlayerAt() - Vector3{6, 0, -2}), 1e-3f) << "level 3 has no start point here";
}

TEST_F(BridgeTest, ADamagedSavedPlaceIsReportedAndThePlayerStaysPlayable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each position field gets one bad value, covering NaN and both infinities. The yaw of 90 is
    // valid, so the position alone must cause the report.
    for (Vector3 bad : {Vector3{nan, 0, 0}, Vector3{0, inf, 0}, Vector3{0, 0, -inf}}) {
        SavePlace(bad, {0, 90, 0});
        RelaunchAt(2);
        Run(0.6f);
        ASSERT_TRUE(characterGameManager::instance->started());
        const Vector3 p = PlayerAt();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(engine::Log::Contains("saved place is not a number")) << "a clear line";
        Run(0.5f);
        EXPECT_EQ(PlayerAt(), (Vector3{-8, 0, -4})) << "level 2's start point";
    }
    // Now only the yaw is bad. Level 3 has no start point that could move the player, so finding
    // it at the origin shows that the finite (1, 0, 1) was dropped too.
    SavePlace({1, 0, 1}, {0, nan, 0});
    RelaunchAt(3);
    Run(0.6f);
    EXPECT_EQ(PlayerAt(), (Vector3{0, 0, 0})) << "a yaw that is not a number keeps the whole place";
}

TEST_F(BridgeTest, TheStoredWeaponIsShownWithItsRatings) {
    struct Case {
        // Stored weapons 2 to 6 map to holder children 0 to 4, the stored number less 2: 4 shows
        // child 2, named Weapon4. The values 0, 1 and 7 fall outside and hide the weapon.
        int weapons;
        int shownChild;  // -1: the weapon is hidden
    } cases[] = {{4, 2}, {2, 0}, {6, 4}, {7, -1}, {0, -1}, {1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("WEAPONS " + std::to_string(c.weapons));
        playerPrefz::setWeapon(c.weapons);
        // Set before refreshWeapons(), which turns it into the melee damage: 6 * 2 + 10 = 22. The
        // other ratings checked below are the same for each shown weapon.
        statics_::_currentWeaponDamage = 6;
        characterGameManager::instance->refreshWeapons();
        const std::string weapon = std::string(kPlayer) + "/Weapon";
        const std::string holder = std::string(kPlayer) + "/Model/RightArm/Hand/Holder";
        EXPECT_EQ(Shown(weapon), c.shownChild >= 0);
        EXPECT_EQ(Shown(holder), c.shownChild >= 0) << "the models in the hand go with it";
        if (c.shownChild < 0) continue;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Shown(holder + "/Weapon" + std::to_string(i + 2)), i == c.shownChild) << i;
        auto* melee = Get<character::MeleeWeapon>(weapon);
        EXPECT_FLOAT_EQ(melee->damage, 6 * 2 + 10);
        EXPECT_FLOAT_EQ(melee->staminaCost, 15);
        EXPECT_FLOAT_EQ(melee->defenceRate, 80);
        EXPECT_FLOAT_EQ(melee->defenceRange, 90);
        EXPECT_EQ(melee->defenceId, 1);
    }
}

TEST_F(BridgeTest, TheWeaponInTheHandSwingsWithTheArmThroughAnAttack) {
    playerPrefz::setWeapon(5);  // the katana, holder child 3
    Relaunch();
    const std::string hand = std::string(kPlayer) + "/Model/RightArm/Hand";
    ASSERT_TRUE(Shown(hand + "/Holder/Weapon5"));
    const engine::Transform& blade = At(hand + "/Holder/Weapon5")->transform();
    const engine::Transform& palm = At(hand)->transform();
    const engine::Transform& body = player()->transform();
    // The tip lies 1.2 units along the blade's own z axis. Kept in the palm's space, this point
    // stays constant while blade and palm move as one, so turning it back to world space each
    // frame measures any drift.
    const Vector3 grip = palm.InverseTransformPoint(blade.TransformPoint({0, 0, 1.2f}));  // its tip
    // A finger held on the attack button for a few frames.
    const engine::Vector2 button = Get<engine::RectTransform>(Hud("OnFoot/Attack"))->screenRect().center();
    engine::PointerEvents::Down(3, button);
    Run(0.1f);
    engine::PointerEvents::Up(3, button);
    float lowest = 1e9f, highest = -1e9f, offHand = 0;
    bool swung = false;
    for (int i = 0; i < 60; ++i) {
        world->Frame(kFrame);
        // The flag latches, as the pose may have left Attack again by the last of the 60 frames.
        swung |= std::string_view(Get<character::CharacterLooks>(kPlayer)->pose()) == "Attack";
        const Vector3 tip = blade.TransformPoint({0, 0, 1.2f});
        offHand = std::max(offHand, glm::length(tip - palm.TransformPoint(grip)));
        // Height is taken in the player's own space, so movement of the whole body does not count
        // as a swing.
        const Vector3 own = body.InverseTransformPoint(tip);
        lowest = std::min(lowest, own.y);
        highest = std::max(highest, own.y);
    }
    ASSERT_TRUE(swung) << "the attack button swung";
    EXPECT_LT(offHand, 1e-3f) << "the blade keeps to the hand";
    EXPECT_GT(highest - lowest, 1.0f) << "raised over the shoulder and struck down";
}

TEST_F(BridgeTest, ARestartFromThePausePanelSavesThePlaceFirst) {
    // This test sends no quit notice, so the values read back below must come from the restart
    // itself.
    player()->transform().SetPosition({3, 0, 4});
    Tap(Hud("PauseBtn"));
    Tap(Hud("PausePanel/Restart"));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("locSave1"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("locSave3"), 4);
}

TEST_F(BridgeTest, InMenuModeTheBridgeKeepsWaitingForPlay) {
    playerPrefz::setCurrentLevel(1, 1);
    world.reset();
    NewProcess();
    // RelaunchAt() does not fit here because it runs straight from NewProcess() to Load(), and
    // menu mode has to be chosen between the two.
    statics_::bd_mainMenuFirst = true;
    NewWorld();
    Load(false);
    // Three seconds are well past the 0.45 s delay, so a bridge that has still not started is
    // waiting for play.
    Run(3);
    EXPECT_FALSE(characterGameManager::instance->started());
    EXPECT_FALSE(missionSelect::currentlyInMission);
    statics_::playGameBoolz = true;  // the menu's play button
    Run(0.5f);
    EXPECT_TRUE(characterGameManager::instance->started());
    EXPECT_TRUE(missionSelect::currentlyInMission);
}

}  // namespace
}  // namespace missions_test
