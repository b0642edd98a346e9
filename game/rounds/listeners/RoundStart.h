#pragma once
// Where a scene reacts to RoundStartEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class RoundStart : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnRoundStart(const Events::RoundStartEvent& e);

private:
    RoundEventRegistration<&RoundStart::OnRoundStart> registration_;
};

}  // namespace RoundManager
