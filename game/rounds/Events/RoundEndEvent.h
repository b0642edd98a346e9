#pragma once
// A round has been left. HasNextRound is true unless it was the last round of the sequence.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class RoundEndEvent : public RoundEvent {
public:
    RoundEndEvent(::RoundManager::Round* currentRound, bool hasNextRound)
        : _currentRound(currentRound), _hasNextRound(hasNextRound) {}

    ::RoundManager::Round* CurrentRound() const { return _currentRound; }
    bool HasNextRound() const { return _hasNextRound; }

private:
    ::RoundManager::Round* _currentRound;
    bool _hasNextRound;
};

}  // namespace RoundManager::Events
