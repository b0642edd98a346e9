#pragma once
// One timed stage of a round: while it runs, it requests enemies from its weighted list at random
// moments. A plain record of its round; CheckpointTime counts down in place.
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "game/rounds/RoundObjectSpawner.h"

namespace RoundManager {

class RoundCheckpoint {
public:
    // --- designer data -------------------------------------------------------------------------
    float CheckpointTime = 10;          // seconds; counts down while running, exactly 0 once over
    float EnemySpawnChance = 1;         // 0..1, chance that a due spawn attempt succeeds
    float TimeBetweenEnemySpawns = 0.5f;
    bool LimitEnemyCount = false;
    int MaxEnemies = 0;
    std::vector<RoundObjectSpawner> RoundEnemies;

    // Called by the round: on entering this checkpoint, and once per frame while it runs.
    void Enter();
    void Execute();

    int CheckpointTimeInSeconds() const;
    float CheckpointTimeInMinutes() const;
    std::string CheckpointTimeInMinutesSeconds() const;

    int CurrentEnemyCount() const { return _currentEnemyCount; }

    static void Describe(engine::RecordFields<RoundCheckpoint>& f) {
        f("CheckpointTime", &RoundCheckpoint::CheckpointTime)("EnemySpawnChance", &RoundCheckpoint::EnemySpawnChance)(
            "TimeBetweenEnemySpawns", &RoundCheckpoint::TimeBetweenEnemySpawns)(
            "LimitEnemyCount", &RoundCheckpoint::LimitEnemyCount)("MaxEnemies", &RoundCheckpoint::MaxEnemies)(
            "RoundEnemies", &RoundCheckpoint::RoundEnemies);
    }

private:
    float _totalWeight = 0;
    float _currentTime = 0;  // since the last attempt that passed its chance
    int _currentEnemyCount = 0;
};

// "mm:ss" of a time in seconds, each part at least two digits (125.7 -> "02:05").
std::string MinutesSecondsText(float seconds);

}  // namespace RoundManager
