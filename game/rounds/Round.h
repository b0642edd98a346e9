#pragma once
// One round of the wave mode: an optional preparation stage, timed checkpoints that request
// enemies, and an optional boss after a countdown. A plain record of the round manager's `Rounds`
// list, held by value there; round events carry a pointer to it, valid while the manager exists.
// Playing a round consumes its configuration: PreperationTime, BossCountdown and each
// CheckpointTime count down in place, so a round is played once per loaded scene.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/rounds/RoundCheckpoint.h"
#include "game/rounds/RoundObjectSpawner.h"

namespace RoundManager {

class RoundManager;

class Round {
public:
    // What ends the round.
    enum class ProgressType : int32_t { TimeUp = 0, WhenTriggered = 1, WaitForTrigger = 2, EnemiesKilled = 3 };

    // --- designer data -------------------------------------------------------------------------
    std::vector<RoundCheckpoint> Checkpoints;
    bool HasPreperationTime = true;
    int PreperationTime = 10;  // whole seconds, counting down through the stage
    bool SpawnObjectsDuringPreperaionTime = true;
    int NumberOfObjectsToSpawn = 0;
    std::vector<RoundObjectSpawner> PreperationTimeObjects;
    bool DestroyPreviousRoundEnemiesOnRoundStart = false;
    bool DestroyEnemiesOnRoundEnd = false;
    bool RoundHasBoss = false;
    engine::ObjectRef RoundBossPrefab;
    float BossCountdown = 0;  // seconds, counting down by 1 per second of the boss routine
    bool OnlySpawnBossWhenAllEnemiesKilled = false;
    bool DestroyOtherEnemiesWhenBossCountdownBegins = false;
    bool DestroyOtherEnemiesWhenBossSpawns = false;
    ProgressType RoundProgressType = ProgressType::TimeUp;

    // --- driven by the round manager ------------------------------------------------------------
    void Enter(RoundManager& manager);
    void OnPreperationStart();
    void OnPreparationOver();
    // One frame; only while the round is not over.
    void Execute();
    void Exit();
    // The boss routine, run by the manager (a round cannot run routines itself).
    engine::Routine SpawnBoss();

    // --- reported by the scene ------------------------------------------------------------------
    void TriggerRoundEnd() { _roundEndTriggered = true; }  // the player reached the end trigger
    void BossKilled();
    void RegisterEnemySpawned() { ++_remainingEnemies; }
    void RegisterEnemyKilled() { --_remainingEnemies; }

    // --- state ----------------------------------------------------------------------------------
    // The running checkpoint; nullptr before the first and after the last.
    RoundCheckpoint* CurrentCheckpoint();
    int CurrentCheckpointIndex() const { return _currentCheckpoint; }
    bool InPreperation() const { return _inPreparation; }
    float RoundTime() const { return _roundTime; }
    int RoundTimeInSeconds() const;
    float RoundTimeInMinutes() const;
    std::string RoundTimeInMinutesSeconds() const;
    // Preparation time (when the round has the stage) plus the remaining checkpoint time.
    float RoundTotalTime() const;
    bool RoundOver() const;
    RoundManager* Manager() const;
    int RemainingEnemies() const { return _remainingEnemies; }
    bool TimeIsUp() const { return _timeUp; }
    bool BossPresent() const { return RoundHasBoss && RoundBossPrefab; }

    static void Describe(engine::RecordFields<Round>& f);

private:
    void AdvanceCheckpoint();
    void StartBossSpawn();
    void TimeUp();
    bool BossMayCome() const { return !OnlySpawnBossWhenAllEnemiesKilled || _remainingEnemies <= 0; }
    void Log(const char* message) const;

    int _currentCheckpoint = -1;
    bool _inPreparation = true;
    float _totalPrepObjectWeight = 0;
    bool _bossSpawned = false;
    float _roundTime = 0;
    bool _roundEndTriggered = false;
    bool _timeUp = false;
    engine::Ref<RoundManager> _manager;
    int _remainingEnemies = 0;
    bool _bossQueued = false;
};

}  // namespace RoundManager

template <>
struct engine::EnumNames<RoundManager::Round::ProgressType> {
    using P = RoundManager::Round::ProgressType;
    static constexpr std::array<std::pair<const char*, P>, 4> values{{
        {"TimeUp", P::TimeUp}, {"WhenTriggered", P::WhenTriggered},
        {"WaitForTrigger", P::WaitForTrigger}, {"EnemiesKilled", P::EnemiesKilled},
    }};
};
