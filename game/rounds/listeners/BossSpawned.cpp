/*
 * Turns the event into a Reaction call that carries no arguments, so a target that needs the boss
 * must find it another way.
 */
#include "game/rounds/listeners/BossSpawned.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void BossSpawned::OnEnable() { registration_.Register(*this); }
void BossSpawned::OnDisable() { registration_.Unregister(); }
void BossSpawned::OnBossSpawned(const Events::BossSpawnedEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::BossSpawned, "BossSpawned") {
    type.Field("Reaction", &RoundManager::BossSpawned::Reaction);
}
