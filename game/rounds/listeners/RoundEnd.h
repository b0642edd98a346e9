#pragma once
// Where a scene reacts to RoundEndEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/RoundEndEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class RoundEnd : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnRoundEnd(const Events::RoundEndEvent& e);

private:
    RoundEventRegistration<&RoundEnd::OnRoundEnd> registration_;
};

}  // namespace RoundManager
