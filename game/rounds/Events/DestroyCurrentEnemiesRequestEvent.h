#pragma once
// A round asks for the enemies in the arena to be cleared.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class DestroyCurrentEnemiesRequestEvent : public RoundEvent {
public:
    explicit DestroyCurrentEnemiesRequestEvent(::RoundManager::Round* currentRound)
        : _currentRound(currentRound) {}

    ::RoundManager::Round* CurrentRound() const { return _currentRound; }

private:
    ::RoundManager::Round* _currentRound;
};

}  // namespace RoundManager::Events
