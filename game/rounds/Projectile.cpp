/*
 * Ends a projectile's flight by time and hands it back for reuse. Awake leaves it inactive,
 * enabling it resets the clock, and Update returns it once the limit is reached.
 */
#include "game/rounds/Projectile.h"

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "game/rounds/EnemyHealth.h"
#include "game/rounds/Turret.h"

namespace RoundManager {

void Projectile::Owner(Turret* turret) { owner = turret; }

void Projectile::Awake() { gameObject().SetActive(false); }

void Projectile::Update() {
    currentTimeAlive += engine::Time::deltaTime();
    if (currentTimeAlive >= MaxTimeAlive) ReturnProjectile();
}

void Projectile::ApplyDamage(engine::Component& collider) {
    if (auto* health = collider.GetComponent<EnemyHealth>()) health->OnHit(damageAmount);
}

void Projectile::ReturnProjectile() {
    // The downcast holds because `owner` is only ever set through Owner, which takes a Turret. A
    // missing or inactive turret leads to destruction instead.
    auto* turret = static_cast<Turret*>(owner.get());
    if (turret && turret->gameObject().activeInHierarchy()) turret->PoolObject(&gameObject());
    else engine::Destroy(&gameObject());
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::Projectile, "Projectile") {
    type.Field("MaxTimeAlive", &RoundManager::Projectile::MaxTimeAlive)
        .Field("DestroyOnEnemyImpact", &RoundManager::Projectile::DestroyOnEnemyImpact);
}
