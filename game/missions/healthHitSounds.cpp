/*
 * Plays two sounds per blow through a coroutine.
 */
#include "game/missions/healthHitSounds.h"

#include "engine/core/type_builder.h"
#include "game/missions/soundFxHits.h"

HALLPASS_COMPONENT(healthHitSounds, "healthHitSounds") {}

void healthHitSounds::OnDamageTaken(character::HealthController&, const character::Damage&) {
    // Blows don't share a routine: two landing 0.1 s apart request hurt sounds at 0.4 s and 0.5 s.
    if (gameObject().activeInHierarchy()) StartCoroutine(HitThenHurt());
}

engine::Routine healthHitSounds::HitThenHurt() {
    soundFxHits::PlayHitS();
    co_await engine::WaitForSeconds(0.4f);
    soundFxHits::PlayHurtS();
}
