#pragma once
// The first round of a run has been entered (once per run).
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class FirstRoundEvent : public RoundEvent {
public:
    explicit FirstRoundEvent(::RoundManager::Round* round)
        : _round(round) {}

    ::RoundManager::Round* CurrentRound() const { return _round; }

private:
    ::RoundManager::Round* _round;
};

}  // namespace RoundManager::Events
