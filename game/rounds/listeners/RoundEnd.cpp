/*
 * Keeps no record of rounds: the handler calls Reaction for the event it is given and does not say
 * which round ended.
 */
#include "game/rounds/listeners/RoundEnd.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void RoundEnd::OnEnable() { registration_.Register(*this); }
void RoundEnd::OnDisable() { registration_.Unregister(); }
void RoundEnd::OnRoundEnd(const Events::RoundEndEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::RoundEnd, "RoundEnd") {
    type.Field("Reaction", &RoundManager::RoundEnd::Reaction);
}
