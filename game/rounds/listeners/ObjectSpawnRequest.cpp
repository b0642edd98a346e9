/*
 * Relays the request to Reaction and creates no object here; the event is not handed on, so
 * targets must know by themselves what to spawn.
 */
#include "game/rounds/listeners/ObjectSpawnRequest.h"

#include "engine/core/type_builder.h"

namespace RoundManager {

void ObjectSpawnRequest::OnEnable() { registration_.Register(*this); }
void ObjectSpawnRequest::OnDisable() { registration_.Unregister(); }
void ObjectSpawnRequest::OnObjectSpawnRequest(const Events::ObjectSpawnRequestEvent&) { Reaction.Invoke(); }

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::ObjectSpawnRequest, "ObjectSpawnRequest") {
    type.Field("Reaction", &RoundManager::ObjectSpawnRequest::Reaction);
}
