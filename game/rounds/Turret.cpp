/*
 * Gives a turret its senses, aim and projectile pool, while a derived class supplies the
 * projectile setup. Trigger contacts keep the targets list, GetTarget chooses from it,
 * RotateTowardsTarget turns toward the choice, and ClearPathToEnemy may replace it with whatever
 * enemy the ray meets. Awake must run before the rest, since it finds the sight circle and spawn
 * point, builds the layer mask and fills the pool that Fire draws from.
 */
#include "game/rounds/Turret.h"

#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace RoundManager {

namespace {
constexpr float kRadToDeg = 57.29578f;
engine::Quaternion TurnAboutZ(float degrees) { return engine::AngleAxis(degrees, {0, 0, 1}); }
}  // namespace

void Turret::Awake() {
    const std::string where = type().name + " " + transform().Path() + ": ";
    const auto circles = gameObject().GetComponents<engine::CircleCollider2D>();
    engine::CircleCollider2D* sight = nullptr;
    // A lone circle is taken even if it is not a trigger; among several, the first trigger is
    // used, so other circles can serve as solid bodies.
    if (circles.size() == 1) {
        sight = circles.front();
    } else {
        for (auto* c : circles)
            if (c->isTrigger) {
                sight = c;
                break;
            }
    }
    if (sight) sight->radius = SightRadius;
    else engine::Log::Error(where + "needs a circle 2D collider (a trigger) for its sight; it sees no enemy");
    _collider2D = sight;

    targets.clear();
    if (transform().childCount() > 0) projSpawnLoc = transform().GetChild(0);
    else engine::Log::Error(where + "has no child for the projectiles' spawn point; they leave from its centre");

    const int layer = engine::LayerMask::NameToLayer("Enemy");
    // Turns the layer's index into a one-bit mask: layer 8 gives 256. A missing layer gives 0,
    // which matches nothing.
    enemyMask_ = layer >= 0 ? (1u << layer) : 0;
    if (layer < 0) engine::Log::Error(where + "there is no \"Enemy\" layer; the line of fire never finds an enemy");

    if (!BulletPrefab) {
        engine::Log::Error(where + "has no BulletPrefab; it never fires");
        return;
    }
    if (PoolProjectiles) {
        pooledBullets.reserve(POOL_AMOUNT * 2);
        for (int i = 0; i < POOL_AMOUNT; ++i) PoolObject(NewBullet(true));
    }
}

engine::GameObject* Turret::NewBullet(bool setOwner) {
    engine::GameObject* bullet = engine::Instantiate(*BulletPrefab);
    UpdateProjectile(*bullet, setOwner);
    return bullet;
}

void Turret::PoolObject(engine::GameObject* bullet) {
    if (!bullet) return;
    bullet->SetActive(false);
    // Keeps its world placement while becoming a child.
    bullet->transform().SetParent(&transform(), true);
    pooledBullets.emplace_back(bullet);
}

// Takes the projectile that has waited longest, since PoolObject adds at the back. Entries
// destroyed while waiting are dropped from the front first, so the one taken is live.
engine::GameObject* Turret::GetBullet() {
    if (!BulletPrefab) return nullptr;
    while (!pooledBullets.empty() && !pooledBullets.front()) pooledBullets.erase(pooledBullets.begin());
    engine::GameObject* bullet = nullptr;
    if (!PoolProjectiles || pooledBullets.empty()) {
        // The turret is set as owner only when pooling is on.
        bullet = NewBullet(PoolProjectiles);
    } else {
        bullet = pooledBullets.front().get();
        pooledBullets.erase(pooledBullets.begin());
        // Detached before flight, otherwise the projectile would swing along as the turret turns.
        bullet->transform().SetParent(nullptr, true);
    }
    bullet->SetActive(true);
    return bullet;
}

void Turret::Fire() {
    engine::GameObject* bullet = GetBullet();
    if (!bullet) return;
    engine::Transform& from = projSpawnLoc ? *projSpawnLoc : transform();
    bullet->transform().SetPosition(from.position());
    bullet->transform().SetRotation(from.rotation());
    if (auto* body = bullet->GetComponent<engine::Rigidbody2D>()) {
        // A pooled projectile keeps the speed of its last flight; every shot starts from rest.
        body->velocity = {0, 0};
        body->angularVelocity = 0;
        // The push follows the turret's own right axis even when the spawn point is rotated
        // differently: a right of (0, 1) and a launch force of 200 give (0, 200).
        const engine::Vector3 right = transform().right();
        body->AddForce(engine::Vector2{right.x, right.y} * ProjectileLauchSpeed);
    }
}

void Turret::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.CompareTag("Enemy")) RegisterTarget(other.transform());
}

void Turret::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.CompareTag("Enemy")) DeregisterTarget(other.transform());
}

// Duplicates are kept on purpose of balance: an enemy entering with two tagged colliders on one
// transform is listed twice, and each exit removes one entry, so it stays listed until both have
// left.
void Turret::RegisterTarget(engine::Transform& target) { targets.emplace_back(&target); }

void Turret::DeregisterTarget(engine::Transform& target) {
    auto it = std::find_if(targets.begin(), targets.end(), [&](const auto& t) { return t.get() == &target; });
    if (it != targets.end()) targets.erase(it);
}

// Finds the nearest target and compacts the list in the same pass; with no live target left,
// currentTarget becomes null.
void Turret::GetTarget() {
    const engine::Vector3 me = transform().position();
    engine::Transform* best = nullptr;
    float bestDistance = 0;
    size_t kept = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        engine::Transform* t = targets[i].get();
        if (!t) continue;  // destroyed since it entered
        // Live entries slide down over destroyed ones. kept never exceeds i, so no unread entry is
        // overwritten, and the resize below cuts off the tail.
        targets[kept++] = targets[i];
        const engine::Vector3 d = t->position() - me;
        // Squared distance is enough for comparing and saves the root.
        const float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) {
            best = t;
            bestDistance = distance;
        }
    }
    targets.resize(kept);
    currentTarget = best;
}

bool Turret::TargetDestroyed() {
    engine::Transform* t = currentTarget.get();
    // The null test must come first, as the second test reads through the pointer.
    return !t || !t->gameObject().activeInHierarchy();
}

void Turret::RotateTowardsTarget() {
    engine::Transform* target = currentTarget.get();
    if (!target) return;
    const engine::Vector3 delta = target->position() - transform().position();
    const engine::Vector2 d{delta.x, delta.y};
    // Normalizing a zero vector would give NaN and spoil the rotation.
    if (glm::dot(d, d) == 0) return;  // standing on the turret: no direction to turn to
    const engine::Vector2 n = glm::normalize(d);
    // An enemy up and to the left, at (-1, 1), gives 135 degrees, which brings the right axis onto
    // it.
    const engine::Quaternion wanted = TurnAboutZ(std::atan2(n.y, n.x) * kRadToDeg);
    // The share of the remaining turn made this frame: 0.02 seconds at TurnSpeed 5 gives 0.1, so
    // the turn slows as it closes in. The clamp stops a long frame from overshooting.
    const float fraction = std::clamp(engine::Time::deltaTime() * TurnSpeed, 0.0f, 1.0f);
    transform().SetRotation(glm::slerp(transform().rotation(), wanted, fraction));
}

// The ray starts at the turret's centre, not at the spawn point. A miss leaves currentTarget as it
// was.
bool Turret::ClearPathToEnemy(const engine::Vector2& direction) {
    const engine::Vector3 p = transform().position();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, direction, SightRadius, enemyMask_);
    if (!hit) return false;
    currentTarget = hit.transform();
    return true;
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::Turret, "Turret") {
    using RoundManager::Turret;
    type.Field("ShootSpeed", &Turret::ShootSpeed)
        .Field("TurnSpeed", &Turret::TurnSpeed)
        .Field("SightRadius", &Turret::SightRadius)
        .Field("ProjectileLauchSpeed", &Turret::ProjectileLauchSpeed)
        .Field("BulletPrefab", &Turret::BulletPrefab)
        .Field("PoolProjectiles", &Turret::PoolProjectiles)
        .Field("EnemyLayer", &Turret::EnemyLayer)
        .Op("Fire", &Turret::Fire);
}
