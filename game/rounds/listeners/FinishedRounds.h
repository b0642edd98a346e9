#pragma once
// Where a scene reacts to FinishedRoundsEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/FinishedRoundsEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class FinishedRounds : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnFinishedRounds(const Events::FinishedRoundsEvent& e);

private:
    RoundEventRegistration<&FinishedRounds::OnFinishedRounds> registration_;
};

}  // namespace RoundManager
