#pragma once
// The game's addition to a character's health: on every blow taken, the hit sound at once and the
// hurt sound 0.4 s later (each skipped while its sound still plays).
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "packages/character/CharacterHooks.h"

class healthHitSounds : public engine::Component, public character::HealthHook {
public:
    void OnDamageTaken(character::HealthController& health, const character::Damage& damage) override;

private:
    engine::Routine HitThenHurt();
};
