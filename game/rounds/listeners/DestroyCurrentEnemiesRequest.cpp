/*
 * Relays the request to Reaction and destroys nothing itself; the enemies go only if a target set
 * in the scene removes them, and the event's data is not passed along.
 */
#include "game/rounds/listeners/DestroyCurrentEnemiesRequest.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void DestroyCurrentEnemiesRequest::OnEnable() { registration_.Register(*this); }
void DestroyCurrentEnemiesRequest::OnDisable() { registration_.Unregister(); }
void DestroyCurrentEnemiesRequest::OnDestroyCurrentEnemiesRequest(const Events::DestroyCurrentEnemiesRequestEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::DestroyCurrentEnemiesRequest, "DestroyCurrentEnemiesRequest") {
    type.Field("Reaction", &RoundManager::DestroyCurrentEnemiesRequest::Reaction);
}
