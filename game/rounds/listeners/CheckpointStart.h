#pragma once
// Where a scene reacts to CheckpointStartEvent: while this component is enabled, each such event
// calls Reaction.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "game/rounds/Events/CheckpointStartEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class CheckpointStart : public engine::Component {
public:
    engine::EventList Reaction;

    void OnEnable() override;
    void OnDisable() override;
    void OnCheckpointStart(const Events::CheckpointStartEvent& e);

private:
    RoundEventRegistration<&CheckpointStart::OnCheckpointStart> registration_;
};

}  // namespace RoundManager
