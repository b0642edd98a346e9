#pragma once
// Where a scene reacts to LastRoundEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/LastRoundEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class LastRound : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLastRound(const Events::LastRoundEvent& e);
    RoundEventRegistration<&LastRound::OnLastRound> registration_;
};

}  // namespace RoundManager
