#pragma once
// Where a scene reacts to BossSpawnedEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/BossSpawnedEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class BossSpawned : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnBossSpawned(const Events::BossSpawnedEvent& e);

private:
    RoundEventRegistration<&BossSpawned::OnBossSpawned> registration_;
};

}  // namespace RoundManager
