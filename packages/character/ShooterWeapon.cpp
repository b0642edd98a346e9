/*
 * Registers the firearm's figures and ammunition as scene data and gives the point its shots start
 * from.
 */
#include "packages/character/ShooterWeapon.h"

#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(character::ShooterWeapon, "ShooterWeapon") {
    using W = character::ShooterWeapon;
    type.Field("id", &W::id)
        .Field("damage", &W::damage)
        .Field("fireRate", &W::fireRate)
        .Field("clipSize", &W::clipSize)
        .Field("ammo", &W::ammo)
        .Field("reserveAmmo", &W::reserveAmmo)
        .Field("range", &W::range)
        .Field("reloadTime", &W::reloadTime)
        .Field("muzzle", &W::muzzle);
}

namespace character {

// Follows the weapon's current pose, so it should be asked for at the moment of the shot.
engine::Vector3 ShooterWeapon::MuzzleWorld() const { return transform().TransformPoint(muzzle); }

}  // namespace character
