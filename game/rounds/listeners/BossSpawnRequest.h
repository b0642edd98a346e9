#pragma once
// Where a scene reacts to BossSpawnRequestEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/BossSpawnRequestEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class BossSpawnRequest : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBossSpawnRequest(const Events::BossSpawnRequestEvent& e);
    RoundEventRegistration<&BossSpawnRequest::OnBossSpawnRequest> registration_;
};

}  // namespace RoundManager
