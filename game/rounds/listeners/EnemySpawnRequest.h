#pragma once
// Where a scene reacts to EnemySpawnRequestEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/EnemySpawnRequestEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class EnemySpawnRequest : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnEnemySpawnRequest(const Events::EnemySpawnRequestEvent& e);
    RoundEventRegistration<&EnemySpawnRequest::OnEnemySpawnRequest> registration_;
};

}  // namespace RoundManager
