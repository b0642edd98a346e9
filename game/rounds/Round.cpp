/*
 * Runs one round as a set of flags and a checkpoint index, announcing its steps on the event bus.
 * Enter steps onto the first checkpoint and totals the time; Execute does nothing until
 * OnPreparationOver ends the preparation, then counts the current checkpoint down frame by frame.
 * AdvanceCheckpoint moves between checkpoints and, past the last one, chooses between time up,
 * starting the boss and queueing it. The boss routine runs on the manager, and in a round with a
 * boss BossKilled is what sets time up.
 */
#include "game/rounds/Round.h"

#include <cmath>

#include "engine/core/time.h"
#include "game/rounds/Events/BossCountdownBegunEvent.h"
#include "game/rounds/Events/BossKilledEvent.h"
#include "game/rounds/Events/BossSpawnRequestEvent.h"
#include "game/rounds/Events/CheckpointEndEvent.h"
#include "game/rounds/Events/CheckpointStartEvent.h"
#include "game/rounds/Events/DestroyCurrentEnemiesRequestEvent.h"
#include "game/rounds/Events/ObjectSpawnRequestEvent.h"
#include "game/rounds/Events/PreperationEndEvent.h"
#include "game/rounds/Events/PreperationStartEvent.h"
#include "game/rounds/Events/RoundEndEvent.h"
#include "game/rounds/Events/RoundEvents.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

namespace {
Events::RoundEvents& Bus() { return Events::RoundEvents::Instance(); }
}  // namespace

void Round::Describe(engine::RecordFields<Round>& f) {
    f("Checkpoints", &Round::Checkpoints)("HasPreperationTime", &Round::HasPreperationTime)(
        "PreperationTime", &Round::PreperationTime)("SpawnObjectsDuringPreperaionTime",
                                                    &Round::SpawnObjectsDuringPreperaionTime)(
        "NumberOfObjectsToSpawn", &Round::NumberOfObjectsToSpawn)("PreperationTimeObjects",
                                                                  &Round::PreperationTimeObjects)(
        "DestroyPreviousRoundEnemiesOnRoundStart", &Round::DestroyPreviousRoundEnemiesOnRoundStart)(
        "DestroyEnemiesOnRoundEnd", &Round::DestroyEnemiesOnRoundEnd)("RoundHasBoss", &Round::RoundHasBoss)(
        "RoundBossPrefab", &Round::RoundBossPrefab)("BossCountdown", &Round::BossCountdown)(
        "OnlySpawnBossWhenAllEnemiesKilled", &Round::OnlySpawnBossWhenAllEnemiesKilled)(
        "DestroyOtherEnemiesWhenBossCountdownBegins", &Round::DestroyOtherEnemiesWhenBossCountdownBegins)(
        "DestroyOtherEnemiesWhenBossSpawns", &Round::DestroyOtherEnemiesWhenBossSpawns)(
        "RoundProgressType", &Round::RoundProgressType);
}

void Round::Log(const char* message) const {
    if (RoundManager* manager = _manager.get()) manager->LogRoundMessage(message);
}

RoundManager* Round::Manager() const { return _manager.get(); }

void Round::Enter(RoundManager& manager) {
    _inPreparation = true;
    _timeUp = false;
    _bossSpawned = false;
    _bossQueued = false;
    _manager = &manager;
    if (DestroyPreviousRoundEnemiesOnRoundStart) Bus().Raise(Events::DestroyCurrentEnemiesRequestEvent(this));
    // The flags and `_manager` must be set before this call: without checkpoints it already ends
    // in time up or in a started or queued boss, and a later reset would wipe that out.
    AdvanceCheckpoint();
    // Summed after the first checkpoint is announced, so on a first entry its listeners still read
    // a round time of 0, while RoundStartEvent listeners see the total: 10 and 20 seconds give 30.
    for (const RoundCheckpoint& checkpoint : Checkpoints) _roundTime += checkpoint.CheckpointTime;
    Bus().Raise(Events::RoundStartEvent(this));
}

// Enter's call moves the index from -1 to 0, so a CheckpointEndEvent precedes the first checkpoint
// too. With two checkpoints, the third call reaches index 2 and takes one of the branches after
// the last checkpoint.
void Round::AdvanceCheckpoint() {
    ++_currentCheckpoint;
    const bool hasNext = _currentCheckpoint < static_cast<int>(Checkpoints.size());
    Bus().Raise(Events::CheckpointEndEvent(this, hasNext));
    if (hasNext) {
        Bus().Raise(Events::CheckpointStartEvent(this));
        Checkpoints[_currentCheckpoint].Enter();
    } else if (BossPresent() && BossMayCome()) {
        StartBossSpawn();
    } else if (!BossPresent()) {
        TimeUp();
    } else {
        // Enemies are still alive and the boss must wait for them; Execute asks again each frame.
        _bossQueued = true;
    }
}

void Round::TimeUp() {
    _timeUp = true;
    Log("all checkpoints finished");
}

void Round::OnPreperationStart() {
    if (!HasPreperationTime) return;
    Bus().Raise(Events::PreperationStartEvent(this));
    if (SpawnObjectsDuringPreperaionTime) {
        _totalPrepObjectWeight += TotalWeight(PreperationTimeObjects);
        if (!PreperationTimeObjects.empty()) {
            for (int i = 0; i < NumberOfObjectsToSpawn; ++i) {
                const RoundObjectSpawner* pick = PickWeighted(PreperationTimeObjects, _totalPrepObjectWeight);
                if (pick) Bus().Raise(Events::ObjectSpawnRequestEvent(this, pick->Prefab));
            }
            // Clearing the designer flag makes the spawning one-shot: a second call requests no
            // more objects.
            SpawnObjectsDuringPreperaionTime = false;
        }
    }
    Log("Preperation Stage Begun");
}

void Round::OnPreparationOver() {
    _inPreparation = false;
    if (!HasPreperationTime) return;
    Bus().Raise(Events::PreperationEndEvent(this));
    Log("Preperation Stage over");
}

void Round::Execute() {
    if (RoundOver() || _timeUp || _bossSpawned || _inPreparation) return;
    if (_bossQueued) {
        if (BossMayCome()) StartBossSpawn();
        return;
    }
    RoundCheckpoint* checkpoint = CurrentCheckpoint();
    if (!checkpoint) return;  // only a round without checkpoints, and that one is time up already
    const float dt = engine::Time::deltaTime();
    _roundTime = std::max(_roundTime - dt, 0.0f);
    checkpoint->CheckpointTime -= dt;
    // Written as a negated test so that a NaN time ends the checkpoint instead of running forever.
    if (!(checkpoint->CheckpointTime > 0)) {
        // The overshoot is dropped, not carried over: with 0.01 seconds left and a 0.03 second
        // frame, the next checkpoint still starts with its full time.
        checkpoint->CheckpointTime = 0;
        Log("Starting new checkpoint");
        AdvanceCheckpoint();
    } else {
        checkpoint->Execute();
    }
}

void Round::StartBossSpawn() {
    Log("Spawning boss");
    if (RoundManager* manager = _manager.get()) manager->CoroutineCallback([this] { return SpawnBoss(); });
    // From here Execute returns early, so the boss cannot be started twice.
    _bossSpawned = true;
}

engine::Routine Round::SpawnBoss() {
    if (DestroyOtherEnemiesWhenBossCountdownBegins) Bus().Raise(Events::DestroyCurrentEnemiesRequestEvent(this));
    if (BossCountdown > 0) Bus().Raise(Events::BossCountdownBegunEvent(this));
    // The count drops before each wait, so a fraction costs a whole second: 2.5 goes to 1.5, 0.5
    // and -0.5, which makes three waits.
    while (BossCountdown > 0) {
        BossCountdown -= 1;
        co_await engine::WaitForSeconds(1);
    }
    Bus().Raise(Events::BossSpawnRequestEvent(this, RoundBossPrefab));
    if (DestroyOtherEnemiesWhenBossSpawns) Bus().Raise(Events::DestroyCurrentEnemiesRequestEvent(this));
}

void Round::BossKilled() {
    // Set before the event goes out, so its listeners already see the time as up.
    TimeUp();
    Bus().Raise(Events::BossKilledEvent(this));
    Log("all checkpoints finished");
}

void Round::Exit() {
    const RoundManager* manager = _manager.get();
    // Without a manager the round counts as having a successor.
    Bus().Raise(Events::RoundEndEvent(this, !(manager && manager->LastRound())));
    if (DestroyEnemiesOnRoundEnd) Bus().Raise(Events::DestroyCurrentEnemiesRequestEvent(this));
}

RoundCheckpoint* Round::CurrentCheckpoint() {
    if (_currentCheckpoint < 0 || _currentCheckpoint >= static_cast<int>(Checkpoints.size())) return nullptr;
    return &Checkpoints[_currentCheckpoint];
}

int Round::RoundTimeInSeconds() const { return static_cast<int>(_roundTime); }
// Whole minutes only, returned as a float: 125 seconds give 2.
float Round::RoundTimeInMinutes() const { return std::floor(_roundTime / 60); }
std::string Round::RoundTimeInMinutesSeconds() const { return MinutesSecondsText(_roundTime); }

float Round::RoundTotalTime() const { return (HasPreperationTime ? PreperationTime : 0) + _roundTime; }

bool Round::RoundOver() const {
    switch (RoundProgressType) {
        case ProgressType::TimeUp: return _timeUp;
        case ProgressType::WhenTriggered: return _roundEndTriggered;
        case ProgressType::WaitForTrigger: return _timeUp && _roundEndTriggered;
        case ProgressType::EnemiesKilled:
            // The enemy count is also 0 before anything has spawned, hence the tests that
            // preparation is over and the index is past the last checkpoint. With a boss, time up
            // additionally means it was killed.
            return _remainingEnemies == 0 && !_inPreparation &&
                   _currentCheckpoint >= static_cast<int>(Checkpoints.size()) && (!BossPresent() || _timeUp);
    }
    return false;
}

}  // namespace RoundManager
