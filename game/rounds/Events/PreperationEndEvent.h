/*
 * Carries the round whose preparation has ended to the event's listeners.
 */
#pragma once
// A round's preparation stage is over.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class PreperationEndEvent : public RoundEvent {
public:
    // Stores a plain pointer, so the round must outlive the event's use.
    explicit PreperationEndEvent(::RoundManager::Round* currentRound)
        : _currentRound(currentRound) {}

    ::RoundManager::Round* CurrentRound() const { return _currentRound; }

private:
    ::RoundManager::Round* _currentRound;
};

}  // namespace RoundManager::Events
