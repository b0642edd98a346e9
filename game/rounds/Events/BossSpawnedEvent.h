/*
 * Tells listeners which boss object was placed and in which round.
 */
#pragma once
// The boss is in the arena.
#include <utility>

#include "engine/core/ref.h"
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class BossSpawnedEvent : public RoundEvent {
public:
    // currentRound may be null: the enemy spawner passes null when no round manager exists.
    BossSpawnedEvent(::RoundManager::Round* currentRound, engine::ObjectRef boss)
        : _currentRound(currentRound), _boss(std::move(boss)) {}

    ::RoundManager::Round* CurrentRound() const { return _currentRound; }
    const engine::ObjectRef& Boss() const { return _boss; }

private:
    ::RoundManager::Round* _currentRound;
    // Held as a reference to the object, not as a copy of the boss.
    engine::ObjectRef _boss;
};

}  // namespace RoundManager::Events
