#pragma once
// Where a scene reacts to PreperationEndEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/PreperationEndEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class PreperationEnd : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnPreperationEnd(const Events::PreperationEndEvent& e);

private:
    RoundEventRegistration<&PreperationEnd::OnPreperationEnd> registration_;
};

}  // namespace RoundManager
