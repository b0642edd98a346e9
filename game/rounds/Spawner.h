#pragma once
// The base of the arena's spawners: places copies of templates on random tiles of its Environment.
// Spawners act only inside their round event handlers, while enabled.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/rounds/Environment.h"

namespace RoundManager {

class Spawner : public engine::Component {
public:
    engine::Ref<Environment> Level;

protected:
    // A copy of `prefab` on a tile drawn uniformly from `tiles`, made a child of this spawner at the
    // tile's position; nullptr without a template, and (with an error naming the spawner) when the
    // list is empty.
    engine::GameObject* SpawnObject(const engine::ObjectRef& prefab, const std::vector<engine::Ref<engine::Transform>>& tiles);
};

}  // namespace RoundManager
