/*
 * Hands listeners the round that ended the sequence.
 */
#pragma once
// The last round is over.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class FinishedRoundsEvent : public RoundEvent {
public:
    // The round passed in is exposed as LastRound, unlike the CurrentRound of the sibling events.
    explicit FinishedRoundsEvent(::RoundManager::Round* currentRound)
        : _lastRound(currentRound) {}

    ::RoundManager::Round* LastRound() const { return _lastRound; }

private:
    ::RoundManager::Round* _lastRound;
};

}  // namespace RoundManager::Events
