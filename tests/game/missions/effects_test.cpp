// The feedback components on the quay: hit sounds with the one-time alarm, the target marker and
// the goal particles, the direction line following its ends, the pulse, and the small followers.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "game/missions/LineController.h"
#include "game/missions/LineDrawer.h"
#include "game/missions/WeaponRotation.h"
#include "game/missions/billboardCameraY.h"
#include "game/missions/exp_changeAnim.h"
#include "game/missions/exp_playerFollow.h"
#include "game/missions/navAgentCamScript.h"
#include "game/missions/particlesManager.h"
#include "game/missions/soundFxHits.h"
#include "packages/character/HealthController.h"
#include "packages/minimap/MapItem.h"
#include "player_parts_scene.h"

namespace missions_test {
namespace {

using engine::Vector3;

class EffectsTest : public PlayerPartsScene {
protected:
    engine::AudioSource* Source(const char* name) { return Get<engine::AudioSource>(std::string("Effects/") + name); }
    // The new object lives in the fixture's world beside those loaded from the scene, so the
    // returned reference is valid only while that world exists.
    engine::Transform& Place(const char* name, Vector3 at, Vector3 euler = {0, 0, 0}) {
        engine::GameObject* o = world->CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().SetRotation(engine::FromEuler(euler));
        return o->transform();
    }
    static bool Near(Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-3f; }
};

TEST_F(EffectsTest, ASecondHitWhileTheFirstSoundsIsSkippedAndTheAlarmSoundsOnlyOnce) {
    auto* health = Get<character::HealthController>(kPlayer);
    auto *hit = Source("Hit"), *hurt = Source("Hurt"), *alarm = Source("Alarm");
    // The three blows differ in what still sounds. The first starts the hit and the alarm, the
    // second falls while the hit plays and must leave it alone, and the third comes after the
    // alarm has stopped and may start only the hit.
    health->TakeDamageValue(5);
    world->Frame(kFrame);
    ASSERT_TRUE(hit->isPlaying());
    const std::string first = hit->clip.name();
    // rfind with position 0 is a prefix test, so any clip whose name begins with hit_ is accepted
    // and the choice among them stays open.
    EXPECT_EQ(first.rfind("hit_", 0), 0u) << first;
    EXPECT_TRUE(alarm->isPlaying());
    EXPECT_FALSE(hurt->isPlaying());
    const float started = engine::Time::time();
    health->TakeDamageValue(5);  // while the first hit sounds
    world->Frame(kFrame);
    EXPECT_NEAR(hit->time(), engine::Time::time() - started, 0.02f) << "the first sound was not restarted";
    Run(0.45f);
    EXPECT_TRUE(hurt->isPlaying()) << "the hurt sound 0.4 s after the blow";
    EXPECT_EQ(hurt->clip.name().rfind("hurt_", 0), 0u);
    // Together with the 0.45 s above this makes 4.15 s, a little past the alarm's 4 s.
    Run(3.7f);
    EXPECT_FALSE(alarm->isPlaying()) << "the alarm stops 4 s after it started";
    health->TakeDamageValue(5);
    world->Frame(kFrame);
    EXPECT_TRUE(hit->isPlaying());
    EXPECT_FALSE(alarm->isPlaying()) << "once per scene";
}

TEST_F(EffectsTest, MarkerAndParticlesGoToTheirTargetAndAway) {
    auto* effects = particlesManager::instance.get();
    ASSERT_NE(effects, nullptr);
    engine::Transform& goal = Place("Goal", {4, 0, 6}, {0, 45, 0});
    auto* marker = Get<minimap::MapItem>("Effects/TargetMarker");
    effects->setMarker1(goal);
    EXPECT_TRUE(marker->isShown());
    EXPECT_TRUE(Near(marker->transform().position(), {4, 0, 6}));
    effects->hideMarker1();
    // Hiding is checked in three places: what the map item reports, its visible flag, and whether
    // its object is shown in the scene.
    EXPECT_FALSE(marker->isShown());
    EXPECT_FALSE(marker->visible);
    EXPECT_FALSE(Shown("Effects/TargetMarker"));

    effects->setTrParticles(goal);
    EXPECT_TRUE(Shown("Effects/TriggerParticles"));
    EXPECT_TRUE(Near(At("Effects/TriggerParticles")->transform().position(), {4, 0, 6}));
    effects->disableTrParticles();
    EXPECT_FALSE(Shown("Effects/TriggerParticles"));
}

TEST_F(EffectsTest, TheMissionBeaconPulsesToItsScaleAndBackEachSecond) {
    engine::Transform& marker = Place("Marker", {-3, 0, 3});
    particlesManager::instance->setB_MISSION_Particles(marker);
    ASSERT_TRUE(Shown("Effects/MissionParticles/Beacon"));
    engine::Transform& beacon = At("Effects/MissionParticles/Beacon")->transform();
    world->Frame(kFrame);  // its first update starts the pulse
    // The first mission's marker may have shown the beacon already: from its next top, the swing.
    for (int i = 0; i < 120 && beacon.localScale().x < 1.099f; ++i) world->Frame(kFrame);
    EXPECT_NEAR(beacon.localScale().x, 1.1f, 0.01f);
    EXPECT_NEAR(beacon.localScale().y, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(beacon.localScale().z, 1) << "z is left alone";
    // From the top at 1.1, half a second leads to 1.05 and a full second to 1.0, then one more
    // second leads up to 1.1 again. Each swing takes one second, so a full cycle takes two.
    Run(0.5f);
    EXPECT_NEAR(beacon.localScale().x, 1.05f, 0.01f);
    Run(0.5f);
    EXPECT_NEAR(beacon.localScale().x, 1.0f, 0.01f);
    Run(1.0f);
    EXPECT_NEAR(beacon.localScale().x, 1.1f, 0.01f) << "again and again";
    particlesManager::instance->disableB_MISSION_Particles();
    EXPECT_FALSE(Shown("Effects/MissionParticles"));
}

TEST_F(EffectsTest, TheDirectionLineKeepsTheLastPairOfEndsAndFollowsThem) {
    At("Effects/DirectionLine")->SetActive(true);
    auto* drawer = Get<LineDrawer>("Effects/DirectionLine");
    auto* line = Get<engine::LineRenderer>("Effects/DirectionLine");
    engine::Transform &a = Place("A", {0, 1, 0}), &b = Place("B", {5, 1, 5}), &c = Place("C", {-2, 0, 1}),
                      &d = Place("D", {3, 0, -3});
    // The second pair replaces the first instead of extending the line: four ends are handed in,
    // but two points remain, and they are c and d.
    drawer->AddPoints(a, b);
    drawer->AddPoints(c, d);
    world->Frame(kFrame);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(drawer->points.size(), 2u);
    EXPECT_TRUE(Near(line->GetPosition(0), {-2, 0, 1}));
    EXPECT_TRUE(Near(line->GetPosition(1), {3, 0, -3}));
    // No AddPoints() call follows this move, so the drawer has to read the end's transform again
    // each frame and cannot rely on the position it had when added.
    d.SetPosition({7, 0, 7});
    world->Frame(kFrame);
    EXPECT_TRUE(Near(line->GetPosition(1), {7, 0, 7})) << "the line follows its end";
}

TEST_F(EffectsTest, FollowersTurnersAndTheZoomingCamera) {
    statics_::currentPlayer = At(kPlayer);
    engine::GameObject* follower = world->CreateObject("Follower");
    follower->AddComponent<exp_playerFollow>();
    engine::GameObject* spinner = world->CreateObject("Spinner");
    spinner->AddComponent<WeaponRotation>();
    // All three angles are non-zero, so the board can show that it takes over the yaw of 70 and
    // leaves out the pitch of 20 and the roll of 5.
    engine::Transform& cam = Place("Cam", {0, 0, 0}, {20, 70, 5});
    engine::GameObject* board = world->CreateObject("Board");
    board->AddComponent<billboardCameraY>()->cam = &cam;
    engine::GameObject* rig = world->CreateObject("Rig");
    rig->transform().SetPosition({0, 0, -6});
    rig->AddComponent<navAgentCamScript>();
    // The camera sits on a child while the script is on the rig, so the script has to find it down
    // the hierarchy.
    engine::GameObject* lens = world->CreateObject("Lens", &rig->transform());
    auto* camera = lens->AddComponent<engine::Camera>();
    // With the loop below this makes 31 frames, hence the 31 degrees expected of the spinner.
    world->Frame(kFrame);
    for (int i = 0; i < 30; ++i) world->Frame(kFrame);

    EXPECT_TRUE(Near(follower->transform().position(), At(kPlayer)->transform().position()));
    EXPECT_NEAR(engine::ToEuler(spinner->transform().rotation()).y, 31, 0.01f) << "a degree a frame";
    const Vector3 e = engine::ToEuler(board->transform().localRotation());
    EXPECT_NEAR(e.y, 70, 0.01f);
    EXPECT_NEAR(std::remainder(e.x, 360.0f), 0, 0.01f);
    EXPECT_NEAR(std::remainder(e.z, 360.0f), 0, 0.01f);
    // 100 degrees, then 65 degrees less over 500 physics steps, then held at 35.
    const int steps = static_cast<int>(std::lround(rig->GetComponent<navAgentCamScript>()->lerpValue / 0.002f));
    // Physics steps need not match frames, so their number is read back from lerpValue, which
    // grows by 0.002 a step. The view lags one step behind: after 30 steps lerpValue is 0.06,
    // while the view is 100 - 65 * 29 * 0.002 = 96.23 degrees.
    EXPECT_NEAR(camera->fieldOfView, 100 - 65 * (steps - 1) * 0.002f, 0.01f);
    // After 1 / 0.002 = 500 steps the view reaches 100 - 65 = 35 degrees. The long run shows that
    // it stops there and goes no lower.
    for (int i = 0; i < 700; ++i) world->Frame(kFrame);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
}

TEST_F(EffectsTest, ATalkingCharacterIdlesWithItsTalkingClip) {
    engine::GameObject* talker = world->CreateObject("Talker");
    auto* change = talker->AddComponent<exp_changeAnim>();
    change->AOC = engine::AnimatorOverrideController::Create("talker");
    change->aclip_talking = engine::AnimationClip::Find("Talking");
    // Without this check a clip that was not found could slip through, as an empty clip might
    // equal an override that was never set.
    ASSERT_TRUE(change->aclip_talking);
    world->Frame(kFrame);
    EXPECT_EQ(change->AOC.Get("Idle"), change->aclip_talking);
}

}  // namespace
}  // namespace missions_test
