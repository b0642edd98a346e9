#pragma once
// The arena's defences: a turret notices enemies (tag "Enemy") entering its circular sight
// volume, turns toward the nearest, checks along its barrel (its right axis) for an enemy on the
// "Enemy" physics layer, and fires pooled projectiles. Works in the x-y plane, turning about z, on
// 2D physics with trigger contacts.
//
// Awake fills the pool: POOL_AMOUNT copies of BulletPrefab, inactive children of the turret. A
// shot takes the first pooled projectile (or a new one when the pool is empty; it joins the pool
// when it ends), so sustained fire allocates nothing once the pool has grown to what it needs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics2d.h"

namespace RoundManager {

class Turret : public engine::Component {
public:
    float ShootSpeed = 2;             // the animator's playback speed: the firing rate
    float TurnSpeed = 1;
    float SightRadius = 5;            // of the sight circle and of the line-of-fire check
    float ProjectileLauchSpeed = 200; // force given to a fired projectile
    engine::ObjectRef BulletPrefab;   // carries a Projectile and a 2D rigid body
    bool PoolProjectiles = true;
    uint32_t EnemyLayer = 0;          // kept for scene data; the line of fire uses the "Enemy" layer

    static constexpr int POOL_AMOUNT = 20;

    void Awake() override;
    // Fires one projectile from the spawn point along the barrel (called by the firing animation).
    virtual void Fire();
    // Puts a projectile (back) into this turret's pool: inactive, a child of the turret.
    void PoolObject(engine::GameObject* bullet);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    const std::vector<engine::Ref<engine::Transform>>& Targets() const { return targets; }
    engine::Transform* CurrentTarget() const { return currentTarget.get(); }
    size_t PooledCount() const { return pooledBullets.size(); }

protected:
    // Sets up a projectile of this turret: damage, and this turret as its owner when `setOwner`.
    virtual void UpdateProjectile(engine::GameObject& bullet, bool setOwner) = 0;
    // The nearest live registered enemy (the earlier one on a tie) becomes the current target.
    virtual void GetTarget();
    // The current target is gone: none, destroyed or inactive.
    virtual bool TargetDestroyed();

    engine::GameObject* GetBullet();
    void RotateTowardsTarget();
    // True when a ray along `direction` within SightRadius hits something on the "Enemy" layer,
    // which then becomes the current target.
    bool ClearPathToEnemy(const engine::Vector2& direction);
    bool NoTargets() const { return targets.empty(); }
    void RegisterTarget(engine::Transform& target);
    void DeregisterTarget(engine::Transform& target);

    engine::Ref<engine::Transform> projSpawnLoc;
    engine::Ref<engine::CircleCollider2D> _collider2D;
    std::vector<engine::Ref<engine::Transform>> targets;
    engine::Ref<engine::Transform> currentTarget;
    std::vector<engine::ObjectRef> pooledBullets;

private:
    engine::GameObject* NewBullet(bool setOwner);
    uint32_t enemyMask_ = 0;
};

}  // namespace RoundManager
