/*
 * Forwards the request as a bare Reaction call between enable and disable; nothing here spawns a
 * boss, that is left to Reaction's targets.
 */
#include "game/rounds/listeners/BossSpawnRequest.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void BossSpawnRequest::OnEnable() { registration_.Register(*this); }
void BossSpawnRequest::OnDisable() { registration_.Unregister(); }
void BossSpawnRequest::OnBossSpawnRequest(const Events::BossSpawnRequestEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::BossSpawnRequest, "BossSpawnRequest") {
    type.Field("Reaction", &RoundManager::BossSpawnRequest::Reaction);
}
