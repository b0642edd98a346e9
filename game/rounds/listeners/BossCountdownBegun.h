#pragma once
// Where a scene reacts to BossCountdownBegunEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/BossCountdownBegunEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class BossCountdownBegun : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnBossCountdownBegun(const Events::BossCountdownBegunEvent& e);

private:
    RoundEventRegistration<&BossCountdownBegun::OnBossCountdownBegun> registration_;
};

}  // namespace RoundManager
