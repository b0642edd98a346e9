/*
 * Carries the round whose boss is gone to the event's listeners.
 */
#pragma once
// The round's boss is gone.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class BossKilledEvent : public RoundEvent {
public:
    // Keeps the pointer as given, without owning the round.
    explicit BossKilledEvent(::RoundManager::Round* currentRound)
        : _currentRound(currentRound) {}

    ::RoundManager::Round* CurrentRound() const { return _currentRound; }

private:
    ::RoundManager::Round* _currentRound;
};

}  // namespace RoundManager::Events
