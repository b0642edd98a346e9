/*
 * Keeps one services root registered, whether its own Awake ran first or an earlier instance()
 * call found it in the loaded scenes.
 */
#include "game/services/OrvoAllPluginsDonotDestroy.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

HALLPASS_COMPONENT(OrvoAllPluginsDonotDestroy, "OrvoAllPluginsDonotDestroy") {
    type.Field("_domianNameURL", &OrvoAllPluginsDonotDestroy::_domianNameURL);
}

OrvoAllPluginsDonotDestroy* OrvoAllPluginsDonotDestroy::instance() {
    if (auto* registered = Registered()) return registered;
    engine::World* world = engine::World::TryCurrent();
    if (!world) return nullptr;
    auto* found = world->FindObjectOfType<OrvoAllPluginsDonotDestroy>();
    if (found) {
        _instance = static_cast<engine::Component*>(found);
        world->DontDestroyOnLoad(&found->gameObject());
    }
    return found;
}

void OrvoAllPluginsDonotDestroy::Awake() {
    if (auto* registered = Registered(); registered && registered != this) {
        // Returning before the assignment below leaves _instance on the first root, so lookups
        // keep giving that one while this object is on its way out.
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
}

void OrvoAllPluginsDonotDestroy::Start() { engine::DontDestroyOnLoad(&gameObject()); }
