/*
 * Leaves it to the event's sender to decide which round is last; the handler just calls Reaction,
 * without passing the event on.
 */
#include "game/rounds/listeners/LastRound.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void LastRound::OnEnable() { registration_.Register(*this); }
void LastRound::OnDisable() { registration_.Unregister(); }
void LastRound::OnLastRound(const Events::LastRoundEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::LastRound, "LastRound") {
    type.Field("Reaction", &RoundManager::LastRound::Reaction);
}
