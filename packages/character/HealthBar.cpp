/*
 * Copies a character's current and maximum health into a fill image and a text after each frame's
 * updates.
 */
#include "packages/character/HealthBar.h"

#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "packages/character/HealthController.h"

HALLPASS_COMPONENT(character::HealthBar, "HealthBar") {
    using B = character::HealthBar;
    type.Field("health", &B::health).Field("fill", &B::fill).Field("label", &B::label);
}

namespace character {

void HealthBar::LateUpdate() {
    const HealthController* h = health.get();
    if (!h) return;
    const float max = h->maxHealth;
    // A maximum of 0 shows an empty bar instead of dividing by zero.
    if (engine::Image* f = fill.get()) f->fillAmount = max > 0 ? h->currentHealth() / max : 0;
    // Health is rounded up, so a character with 0.3 left reads "HP 1", not "HP 0".
    if (engine::Text* t = label.get())
        t->text = "HP " + std::to_string(int(std::ceil(h->currentHealth()))) + " / " + std::to_string(int(max));
}

}  // namespace character
