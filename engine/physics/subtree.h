#pragma once
// Internal to engine/physics: visits every component of an object and of all its descendants,
// inactive ones included. The 3D world walks the subtree of each object whose transform changed: a
// changed transform moves everything under it.
#include "engine/core/game_object.h"

namespace engine::physics_detail {

template <class F>
void ForEachComponentUnder(const GameObject& o, F&& visit) {
    for (const auto& c : o.components()) visit(*c);
    for (const Transform* child : o.transform().children()) ForEachComponentUnder(child->gameObject(), visit);
}

}  // namespace engine::physics_detail
