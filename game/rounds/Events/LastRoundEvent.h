#pragma once
// The round about to be entered is the last one.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class LastRoundEvent : public RoundEvent {
public:
    explicit LastRoundEvent(::RoundManager::Round* round)
        : _round(round) {}

    ::RoundManager::Round* CurrentRound() const { return _round; }

private:
    ::RoundManager::Round* _round;
};

}  // namespace RoundManager::Events
