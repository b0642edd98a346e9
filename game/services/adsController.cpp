/*
 * Keeps one controller object alive across scenes and switches its canvas on and off. An unset or
 * vanished canvas is ignored.
 */
#include "game/services/adsController.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"

HALLPASS_COMPONENT(adsController, "adsController") {
    type.Field("newGameCanvas", &adsController::newGameCanvas).Op("newGameActive", &adsController::newGameActive);
}

adsController* adsController::instance() { return Registered(); }

void adsController::Awake() {
    // A later copy returns before touching its canvas or _instance, so the first registration
    // stands.
    if (auto* registered = Registered(); registered && registered != this) {
        engine::Destroy(&gameObject());
        return;
    }
    _instance = static_cast<engine::Component*>(this);
    engine::DontDestroyOnLoad(&gameObject());
    if (auto* canvas = newGameCanvas.get()) canvas->SetActive(false);
}

void adsController::newGameActive(bool v) {
    if (auto* canvas = newGameCanvas.get()) canvas->SetActive(v);
}
