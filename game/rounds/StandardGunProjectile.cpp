/*
 * Handles a projectile's contact with an enemy: an impact effect first, then damage, then the
 * projectile's return if it ends on impact. Contacts with other tags are ignored.
 */
#include "game/rounds/StandardGunProjectile.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace RoundManager {

void StandardGunProjectile::OnTriggerEnter2D(engine::Collider2D& other) {
    // A projectile already ended this step (back in its pool) touches nothing more.
    if (!other.CompareTag("Enemy") || !gameObject().activeInHierarchy() || gameObject().destroying()) return;
    // The effect comes before ReturnProjectile because it reads the projectile's position and
    // rotation, which must still be those of the impact.
    if (!AnimationOnImpactPrefabs.empty()) {
        const auto& pick = AnimationOnImpactPrefabs[engine::Random::Range(0, static_cast<int>(AnimationOnImpactPrefabs.size()))];
        if (engine::GameObject* effect = pick.get()) {
            const engine::Vector3 up = transform().up();
            // Converts the up axis to an angle about z in degrees: an up of (0, 1) gives 90.
            const float degrees = std::atan2(up.y, up.x) * 57.29578f;
            engine::Instantiate(*effect, transform().position(), engine::AngleAxis(degrees, {0, 0, 1}));
        }
    }
    ApplyDamage(other);
    if (DestroyOnEnemyImpact) ReturnProjectile();
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::StandardGunProjectile, "StandardGunProjectile") {
    type.Base<RoundManager::Projectile>()
        .Field("AnimationOnImpactPrefabs", &RoundManager::StandardGunProjectile::AnimationOnImpactPrefabs)
        .Field("PlayAnimationOnWallHit", &RoundManager::StandardGunProjectile::PlayAnimationOnWallHit);
}
