#pragma once
// The machine gun's projectile: on touching an enemy it places an impact effect, damages the
// enemy and (by default) ends.
#include <vector>

#include "game/rounds/Projectile.h"

namespace RoundManager {

class StandardGunProjectile : public Projectile {
public:
    std::vector<engine::ObjectRef> AnimationOnImpactPrefabs;
    bool PlayAnimationOnWallHit = false;  // kept for scene data

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace RoundManager
