#pragma once
// Internal to engine/physics: visits every component of an object and of all its descendants,
// inactive ones included. The worlds walk the subtree of each object whose transform changed: a
// changed transform moves everything under it.
#include "engine/core/game_object.h"

namespace engine::physics_detail {

template <class F>
void ForEachComponentUnder(const GameObject& o, F&& visit) {
    for (const auto& c : o.components()) visit(*c);
    for (const Transform* child : o.transform().children()) ForEachComponentUnder(child->gameObject(), visit);
}

// The same over the active part of the subtree only. A component of an inactive object has had
// its OnDisable, which takes it out of its physics world: nothing there to find (a turret's
// pooled projectiles hang below it, inactive, and it turns every frame).
template <class F>
void ForEachActiveComponentUnder(const GameObject& o, F&& visit) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) visit(*c);
    for (const Transform* child : o.transform().children()) ForEachActiveComponentUnder(child->gameObject(), visit);
}

}  // namespace engine::physics_detail
