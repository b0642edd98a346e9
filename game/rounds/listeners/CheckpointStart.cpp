/*
 * Ties registration to enabling and disabling, so a checkpoint that starts while the component is
 * off does not reach Reaction, even after it is enabled.
 */
#include "game/rounds/listeners/CheckpointStart.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void CheckpointStart::OnEnable() { registration_.Register(*this); }
void CheckpointStart::OnDisable() { registration_.Unregister(); }
void CheckpointStart::OnCheckpointStart(const Events::CheckpointStartEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::CheckpointStart, "CheckpointStart") {
    type.Field("Reaction", &RoundManager::CheckpointStart::Reaction);
}
