/*
 * Places a copy of a template on a random tile for the derived spawners, and exposes their Level
 * field to scene data. SpawnObject can return null for a missing template, an empty tile list or a
 * destroyed tile, so callers have to check the result.
 */
#include "game/rounds/Spawner.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

engine::GameObject* Spawner::SpawnObject(const engine::ObjectRef& prefab,
                                         const std::vector<engine::Ref<engine::Transform>>& tiles) {
    engine::GameObject* original = prefab.get();
    if (!original) return nullptr;
    if (RoundManager* manager = RoundManager::Instance()) manager->LogRoundMessage("Spawning: " + original->name());
    // Tested before the draw, since an empty list has no valid index.
    if (tiles.empty()) {
        engine::Log::Error(type().name + " " + transform().Path() + ": no tiles to place " + original->name() +
                           " on; check its Level and the Environment's sizes");
        return nullptr;
    }
    engine::Transform* tile = tiles[engine::Random::Range(0, static_cast<int>(tiles.size()))].get();
    if (!tile) return nullptr;  // a tile destroyed by the scene
    engine::GameObject* copy = engine::Instantiate(*original, tile->position(), engine::kIdentity);
    // Passing true keeps the copy at the tile's world position instead of offsetting it by the
    // spawner's.
    copy->transform().SetParent(&transform(), true);
    return copy;
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::Spawner, "Spawner") {
    type.Field("Level", &RoundManager::Spawner::Level);
}
