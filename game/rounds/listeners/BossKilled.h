#pragma once
// Where a scene reacts to BossKilledEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/BossKilledEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class BossKilled : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnBossKilled(const Events::BossKilledEvent& e);

private:
    RoundEventRegistration<&BossKilled::OnBossKilled> registration_;
};

}  // namespace RoundManager
