/*
 * Tells listeners which round was entered; `Round::Enter` raises it last, once the first
 * checkpoint is set and the round time is totalled.
 */
#pragma once
// A round has been entered.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class RoundStartEvent : public RoundEvent {
public:
    explicit RoundStartEvent(::RoundManager::Round* currentRound)
        : _currentRound(currentRound) {}

    ::RoundManager::Round* Round() const { return _currentRound; }

private:
    ::RoundManager::Round* _currentRound;
};

}  // namespace RoundManager::Events
