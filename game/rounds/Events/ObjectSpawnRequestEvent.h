#pragma once
// A round places one object from the template ObjectPrefab during its preparation stage.
#include <utility>

#include "engine/core/ref.h"
#include "game/rounds/Events/RoundEvent.h"
#include "game/rounds/Round.h"

namespace RoundManager::Events {

class ObjectSpawnRequestEvent : public RoundEvent {
public:
    ObjectSpawnRequestEvent(::RoundManager::Round* currentRound, engine::ObjectRef objectPrefab)
        : _currentRound(currentRound), _objectPrefab(std::move(objectPrefab)) {}

    ::RoundManager::Round* CurrentRound() const { return _currentRound; }
    const engine::ObjectRef& ObjectPrefab() const { return _objectPrefab; }

private:
    ::RoundManager::Round* _currentRound;
    engine::ObjectRef _objectPrefab;
};

}  // namespace RoundManager::Events
