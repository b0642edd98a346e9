#pragma once
// A round's checkpoint index has advanced (also once on entering the round, before the first
// checkpoint). HasNextCheckpoint is true when a checkpoint follows.
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class CheckpointEndEvent : public RoundEvent {
public:
    CheckpointEndEvent(::RoundManager::Round* currentRound, bool hasNextCheckpoint)
        : _currentRound(currentRound), _hasNextCheckpoint(hasNextCheckpoint) {}

    ::RoundManager::Round* CurrentRound() const { return _currentRound; }
    bool HasNextCheckpoint() const { return _hasNextCheckpoint; }

private:
    ::RoundManager::Round* _currentRound;
    bool _hasNextCheckpoint;
};

}  // namespace RoundManager::Events
