#pragma once
// Where a scene reacts to CheckpointEndEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/CheckpointEndEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class CheckpointEnd : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnCheckpointEnd(const Events::CheckpointEndEvent& e);

private:
    RoundEventRegistration<&CheckpointEnd::OnCheckpointEnd> registration_;
};

}  // namespace RoundManager
