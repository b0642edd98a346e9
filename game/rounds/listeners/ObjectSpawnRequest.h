#pragma once
// Where a scene reacts to ObjectSpawnRequestEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/ObjectSpawnRequestEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class ObjectSpawnRequest : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnObjectSpawnRequest(const Events::ObjectSpawnRequestEvent& e);

private:
    RoundEventRegistration<&ObjectSpawnRequest::OnObjectSpawnRequest> registration_;
};

}  // namespace RoundManager
