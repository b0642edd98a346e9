#pragma once
// Where a scene reacts to DestroyCurrentEnemiesRequestEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/DestroyCurrentEnemiesRequestEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class DestroyCurrentEnemiesRequest : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyCurrentEnemiesRequest(const Events::DestroyCurrentEnemiesRequestEvent& e);

private:
    RoundEventRegistration<&DestroyCurrentEnemiesRequest::OnDestroyCurrentEnemiesRequest> registration_;
};

}  // namespace RoundManager
