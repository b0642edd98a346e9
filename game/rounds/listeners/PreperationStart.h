#pragma once
// Where a scene reacts to PreperationStartEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/PreperationStartEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class PreperationStart : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnPreperationStart(const Events::PreperationStartEvent& e);

private:
    RoundEventRegistration<&PreperationStart::OnPreperationStart> registration_;
};

}  // namespace RoundManager
