/*
 * Relays the request to Reaction without its data, so a target is told that a spawn is wanted but
 * not the details the event holds.
 */
#include "game/rounds/listeners/EnemySpawnRequest.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void EnemySpawnRequest::OnEnable() { registration_.Register(*this); }
void EnemySpawnRequest::OnDisable() { registration_.Unregister(); }
void EnemySpawnRequest::OnEnemySpawnRequest(const Events::EnemySpawnRequestEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::EnemySpawnRequest, "EnemySpawnRequest") {
    type.Field("Reaction", &RoundManager::EnemySpawnRequest::Reaction);
}
