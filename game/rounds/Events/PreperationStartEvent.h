/*
 * Carries the round whose preparation stage begins from `Round::OnPreperationStart` to the
 * listeners; the pointer is borrowed, so the event must not outlive the round.
 */
#pragma once
// A round's preparation stage has begun.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class PreperationStartEvent : public RoundEvent {
public:
    explicit PreperationStartEvent(::RoundManager::Round* currentRound)
        : _currentRound(currentRound) {}

    ::RoundManager::Round* CurrentRound() const { return _currentRound; }

private:
    ::RoundManager::Round* _currentRound;
};

}  // namespace RoundManager::Events
