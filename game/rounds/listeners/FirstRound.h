#pragma once
// Where a scene reacts to FirstRoundEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/FirstRoundEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class FirstRound : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnFirstRound(const Events::FirstRoundEvent& e);

private:
    RoundEventRegistration<&FirstRound::OnFirstRound> registration_;
};

}  // namespace RoundManager
