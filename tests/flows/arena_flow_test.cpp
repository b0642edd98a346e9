// The shipped wave arena played through, as a player would: only the stick's axes move the player
// to the round-end ring. Every round must end, the turrets must do the killing, the boss must fall.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/rounds/RoundManager.h"

namespace {

// Adds one for each match, as a bool counts as 0 or 1. Objects already being destroyed are left
// out, so a boss that has just fallen is not counted.
int CountNamed(engine::World& world, const std::string& name) {
    int n = 0;
    world.ForEachObject([&](engine::GameObject& o) { n += o.name() == name && !o.destroying(); });
    return n;
}

TEST(ArenaFlow, TheRoundsPlayThroughToTheEndWithThePlayerWalkingToTheRing) {
    engine::World world(5);
    // The log and the input are static and may hold something from an earlier test; the log checks
    // below must see this run only.
    engine::Log::Clear();
    engine::Input::Reset();
    ASSERT_TRUE(engine::SceneManager::LoadBuildList());
    int index = -1;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        if (engine::SceneManager::ScenePath(i) == "scenes/arena.json") index = i;
    ASSERT_GE(index, 0) << "the arena is not in the build list";
    auto error = engine::SceneManager::LoadSceneNow(index);
    ASSERT_FALSE(error.has_value()) << *error;
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "")) << "the shipped arena reports bad data";

    auto* manager = RoundManager::RoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Checks the data before playing it: unless the rounds use four progress types, a preparation
    // time and a boss, finishing them would prove less than it seems to.
    std::set<RoundManager::Round::ProgressType> kinds;
    bool preparation = false, boss = false;
    for (const auto& r : manager->Rounds) {
        kinds.insert(r.RoundProgressType);
        preparation = preparation || r.HasPreperationTime;
        boss = boss || r.BossPresent();
    }
    EXPECT_EQ(kinds.size(), 4u) << "every progress type is used";
    EXPECT_TRUE(preparation);
    EXPECT_TRUE(boss);

    engine::GameObject* player = world.ObjectAtPath("Player");
    engine::GameObject* exit = world.ObjectAtPath("Exit");
    ASSERT_TRUE(player && exit);
    const engine::Vector3 home = player->transform().position();
    // The last round in which the ring was reached, -1 for none yet. It keeps the player to one
    // trip per round, after which he walks home.
    int tripFor = -1, bossesSeen = 0;
    bool toExit = false;
    using P = RoundManager::Round::ProgressType;
    // Gives up after 14400 frames, 240 seconds of game time, so a round that never ends fails the
    // test below instead of hanging it. The index test keeps the loop going until a round has
    // started.
    for (int frame = 0; frame < 60 * 240 && !(manager->RoundsFinished() && manager->CurrentRoundIndex() >= 0); ++frame) {
        RoundManager::Round* round = manager->CurrentRound();
        // There may be no current round, so the pointer is tested before it is used. A round still
        // in preparation does not send the player off yet.
        const bool waits = round && !round->InPreperation() &&
                           (round->RoundProgressType == P::WhenTriggered || round->RoundProgressType == P::WaitForTrigger);
        if (waits && tripFor != manager->CurrentRoundIndex()) toExit = true;
        const engine::Vector3 target = toExit ? exit->transform().position() : home;
        const engine::Vector3 d = target - player->transform().position();
        const float distance = std::hypot(d.x, d.y);
        // Close enough counts as arrived. This also keeps a distance of zero away from the
        // divisions below.
        if (distance < 0.2f) {
            if (toExit) tripFor = manager->CurrentRoundIndex();
            toExit = false;
            engine::Input::SetAxis("Horizontal", 0);
            engine::Input::SetAxis("Vertical", 0);
        } else {
            // Dividing by the distance gives the stick a length of 1 whatever the way left: an
            // offset of (3, 4) becomes (0.6, 0.8).
            engine::Input::SetAxis("Horizontal", d.x / distance);
            engine::Input::SetAxis("Vertical", d.y / distance);
        }
        // The axes are set before the frame, so this step already moves by them.
        world.Frame(1.0f / 60.0f);
        // Keeps the largest number of bosses present at one time, not how many appeared in all.
        bossesSeen = std::max(bossesSeen, CountNamed(world, "Boss(Clone)"));
    }
    // Lets go of the stick, so the last axes do not carry over into another test.
    engine::Input::Reset();
    EXPECT_TRUE(manager->RoundsFinished()) << "stuck in round " << manager->CurrentRoundIndex() + 1;
    EXPECT_EQ(manager->CurrentRoundIndex(), static_cast<int>(manager->Rounds.size()) - 1);
    EXPECT_EQ(bossesSeen, 1);
    EXPECT_EQ(CountNamed(world, "Boss(Clone)"), 0) << "the boss outlived the rounds";
    EXPECT_GT(CountNamed(world, "Remains(Clone)"), 10) << "the turrets killed too few";
    EXPECT_GT(CountNamed(world, "Coin(Clone)"), 0);
    EXPECT_TRUE(engine::Log::Contains("Finished all rounds"));
}

}  // namespace
