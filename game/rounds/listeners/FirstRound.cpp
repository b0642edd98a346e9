/*
 * Makes no check of the round number; Reaction runs whenever the event arrives, so what counts as
 * first is settled by its sender.
 */
#include "game/rounds/listeners/FirstRound.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void FirstRound::OnEnable() { registration_.Register(*this); }
void FirstRound::OnDisable() { registration_.Unregister(); }
void FirstRound::OnFirstRound(const Events::FirstRoundEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::FirstRound, "FirstRound") {
    type.Field("Reaction", &RoundManager::FirstRound::Reaction);
}
