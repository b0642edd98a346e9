#pragma once
// The boss countdown has run out: place the boss template (ObjectPrefab). Reaches listeners of
// this class only, not those of EnemySpawnRequestEvent or ObjectSpawnRequestEvent.
#include <utility>

#include "engine/core/ref.h"
#include "game/rounds/Events/EnemySpawnRequestEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class BossSpawnRequestEvent : public EnemySpawnRequestEvent {
public:
    BossSpawnRequestEvent(::RoundManager::Round* currentRound, engine::ObjectRef enemyPrefab)
        : EnemySpawnRequestEvent(currentRound, std::move(enemyPrefab)) {}
};

}  // namespace RoundManager::Events
