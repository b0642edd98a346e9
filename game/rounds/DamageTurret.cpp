/*
 * Stamps each projectile it is handed with this turret's damage and identity, or logs an error
 * when the bullet has no Projectile.
 */
#include "game/rounds/DamageTurret.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "game/rounds/Projectile.h"

namespace RoundManager {

void DamageTurret::UpdateProjectile(engine::GameObject& bullet, bool setOwner) {
    Projectile* projectile = bullet.GetComponent<Projectile>();
    if (!projectile) {
        engine::Log::Error(type().name + " " + transform().Path() + ": BulletPrefab has no Projectile; its shots do no damage");
        return;
    }
    // Only the owner link depends on setOwner; damage and OwnerID are written on every call, so a
    // changed ProjectileDamage applies from the next one.
    if (setOwner) projectile->Owner(this);
    projectile->DamageAmount(ProjectileDamage);
    projectile->OwnerID = static_cast<int>(gameObject().slot().index);
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::DamageTurret, "DamageTurret") {
    type.Base<RoundManager::Turret>().Field("ProjectileDamage", &RoundManager::DamageTurret::ProjectileDamage);
}
