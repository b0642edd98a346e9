#pragma once
// The boss routine has started with a positive countdown.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class BossCountdownBegunEvent : public RoundEvent {
public:
    explicit BossCountdownBegunEvent(::RoundManager::Round* currentRound)
        : _currentRound(currentRound) {}

    ::RoundManager::Round* CurrentRound() const { return _currentRound; }

private:
    ::RoundManager::Round* _currentRound;
};

}  // namespace RoundManager::Events
