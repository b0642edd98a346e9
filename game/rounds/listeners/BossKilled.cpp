/*
 * Hooks the handler up between OnEnable and OnDisable; the event's contents are dropped, so
 * Reaction learns only that a kill was announced.
 */
#include "game/rounds/listeners/BossKilled.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void BossKilled::OnEnable() { registration_.Register(*this); }
void BossKilled::OnDisable() { registration_.Unregister(); }
void BossKilled::OnBossKilled(const Events::BossKilledEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::BossKilled, "BossKilled") {
    type.Field("Reaction", &RoundManager::BossKilled::Reaction);
}
