/*
 * Calls Reaction from the registered handler, which keeps no state: a second event while enabled
 * would call Reaction a second time.
 */
#include "game/rounds/listeners/FinishedRounds.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void FinishedRounds::OnEnable() { registration_.Register(*this); }
void FinishedRounds::OnDisable() { registration_.Unregister(); }
void FinishedRounds::OnFinishedRounds(const Events::FinishedRoundsEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::FinishedRounds, "FinishedRounds") {
    type.Field("Reaction", &RoundManager::FinishedRounds::Reaction);
}
