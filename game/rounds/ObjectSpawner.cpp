/*
 * Answers each object request by passing the prefab and the level's spawn tiles to the base
 * spawner; without an Environment it passes an empty, shared list.
 */
#include "game/rounds/ObjectSpawner.h"

#include "engine/core/type_builder.h"
#include "game/rounds/Environment.h"

namespace RoundManager {

void ObjectSpawner::OnSpawnObject(const Events::ObjectSpawnRequestEvent& e) {
    static const std::vector<engine::Ref<engine::Transform>> none;
    const Environment* environment = Level.get();
    SpawnObject(e.ObjectPrefab(), environment ? environment->ObjectSpawnTiles() : none);
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::ObjectSpawner, "ObjectSpawner") { type.Base<RoundManager::Spawner>(); }
