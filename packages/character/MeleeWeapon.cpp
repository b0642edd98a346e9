/*
 * Registers the weapon's figures under their scene-data names and turns its hit centre into world
 * space.
 */
#include "packages/character/MeleeWeapon.h"

#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(character::MeleeWeapon, "MeleeWeapon") {
    using W = character::MeleeWeapon;
    type.Field("id", &W::id)
        .Field("damage", &W::damage)
        .Field("strongAttackMultiplier", &W::strongAttackMultiplier)
        .Field("staminaCost", &W::staminaCost)
        .Field("defenceRate", &W::defenceRate)
        .Field("defenceRange", &W::defenceRange)
        .Field("defenceId", &W::defenceId)
        .Field("range", &W::range)
        .Field("hitCenter", &W::hitCenter);
}

namespace character {

// Worked out afresh on each call, so the centre follows the weapon while an animation swings it.
engine::Vector3 MeleeWeapon::HitCenterWorld() const { return transform().TransformPoint(hitCenter); }

}  // namespace character
