/*
 * Requests enemies for one timed stage of a round. After Enter has reset the timer and the count,
 * each Execute adds the frame time, and once the interval has passed it makes a chance draw, then
 * a weighted pick, and raises a spawn request on the event bus.
 */
#include "game/rounds/RoundCheckpoint.h"

#include <cmath>
#include <cstdio>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/rounds/Events/EnemySpawnRequestEvent.h"
#include "game/rounds/Events/RoundEvents.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

void RoundCheckpoint::Enter() {
    _currentTime = 0;
    _currentEnemyCount = 0;
    _totalWeight += TotalWeight(RoundEnemies);
}

void RoundCheckpoint::Execute() {
    _currentTime += engine::Time::deltaTime();
    if (RoundEnemies.empty() || _currentTime < TimeBetweenEnemySpawns) return;
    // A failed draw keeps the time, so the attempt repeats every frame until one succeeds.
    if (engine::Random::value() > EnemySpawnChance) return;
    // Restarts from 0 without carrying the excess over, and before the limit check, so an attempt
    // stopped by the limit also uses up its interval.
    _currentTime = 0;
    if (LimitEnemyCount && _currentEnemyCount >= MaxEnemies) return;
    RoundManager* manager = RoundManager::Instance();
    Round* round = manager ? manager->CurrentRound() : nullptr;
    const RoundObjectSpawner* pick = PickWeighted(RoundEnemies, _totalWeight);
    if (!pick) return;  // weights all 0 or negative: reported when the manager woke
    Events::RoundEvents::Instance().Raise(Events::EnemySpawnRequestEvent(round, pick->Prefab));
    // Counts requests, not living enemies: a kill never lowers it, so MaxEnemies caps the stage's
    // total.
    ++_currentEnemyCount;
}

int RoundCheckpoint::CheckpointTimeInSeconds() const { return static_cast<int>(CheckpointTime); }
float RoundCheckpoint::CheckpointTimeInMinutes() const { return std::floor(CheckpointTime / 60); }
std::string RoundCheckpoint::CheckpointTimeInMinutesSeconds() const { return MinutesSecondsText(CheckpointTime); }

// Minutes do not roll over into hours: 3725 seconds gives "62:05".
std::string MinutesSecondsText(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, rest);
    return buf;
}

}  // namespace RoundManager
