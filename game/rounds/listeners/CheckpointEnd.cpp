/*
 * Registration follows the component's enabled state, and an event raised while it is disabled is
 * not kept for a later Reaction call.
 */
#include "game/rounds/listeners/CheckpointEnd.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void CheckpointEnd::OnEnable() { registration_.Register(*this); }
void CheckpointEnd::OnDisable() { registration_.Unregister(); }
void CheckpointEnd::OnCheckpointEnd(const Events::CheckpointEndEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::CheckpointEnd, "CheckpointEnd") {
    type.Field("Reaction", &RoundManager::CheckpointEnd::Reaction);
}
