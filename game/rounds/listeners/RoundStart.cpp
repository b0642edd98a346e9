/*
 * Keeps no round number and passes none on, so the same Reaction runs for the first round and for
 * later ones alike.
 */
#include "game/rounds/listeners/RoundStart.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void RoundStart::OnEnable() { registration_.Register(*this); }
void RoundStart::OnDisable() { registration_.Unregister(); }
void RoundStart::OnRoundStart(const Events::RoundStartEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::RoundStart, "RoundStart") {
    type.Field("Reaction", &RoundManager::RoundStart::Reaction);
}
