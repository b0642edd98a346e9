#pragma once
// A checkpoint asks for one enemy from the template ObjectPrefab. Reaches listeners of this class
// only, not those of ObjectSpawnRequestEvent.
#include <utility>

#include "engine/core/ref.h"
#include "game/rounds/Events/ObjectSpawnRequestEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class EnemySpawnRequestEvent : public ObjectSpawnRequestEvent {
public:
    EnemySpawnRequestEvent(::RoundManager::Round* currentRound, engine::ObjectRef enemyPrefab)
        : ObjectSpawnRequestEvent(currentRound, std::move(enemyPrefab)) {}
};

}  // namespace RoundManager::Events
