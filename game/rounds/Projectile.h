#pragma once
// A turret's projectile: lives MaxTimeAlive seconds from each enabling, damages enemies through
// their EnemyHealth, and when it ends goes back to its turret's pool (or is destroyed when it has
// no turret, or its turret is gone or inactive).
#include <cstddef>
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace RoundManager {

class Turret;

class Projectile : public engine::Component {
public:
    float MaxTimeAlive = 2;
    bool DestroyOnEnemyImpact = true;
    int OwnerID = 0;  // the owning turret's object, recorded when configured

    void DamageAmount(int amount) { damageAmount = amount; }
    void Owner(Turret* turret);

    // A new projectile waits inactive until a turret fires it.
    void Awake() override;
    void OnEnable() override { currentTimeAlive = 0; }
    void Update() override;

    int Damage() const { return damageAmount; }
    float TimeAlive() const { return currentTimeAlive; }

protected:
    void ApplyDamage(engine::Component& collider);
    void ReturnProjectile();

private:
    int damageAmount = 0;
    engine::Ref<engine::Component> owner;  // a Turret
    float currentTimeAlive = 0;
};

}  // namespace RoundManager
