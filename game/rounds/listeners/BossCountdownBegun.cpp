/*
 * Passes the event on to Reaction without its data, so handlers set in the scene get no details of
 * the countdown, only that it has begun.
 */
#include "game/rounds/listeners/BossCountdownBegun.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void BossCountdownBegun::OnEnable() { registration_.Register(*this); }
void BossCountdownBegun::OnDisable() { registration_.Unregister(); }
void BossCountdownBegun::OnBossCountdownBegun(const Events::BossCountdownBegunEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::BossCountdownBegun, "BossCountdownBegun") {
    type.Field("Reaction", &RoundManager::BossCountdownBegun::Reaction);
}
