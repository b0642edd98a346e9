/*
 * Fires the equipped weapon by ray cast and runs its reload as a timer. Shoot passes its gates,
 * spends a round, casts from the muzzle and hands a Damage to the health it meets. Reload only
 * sets a finish time; Update moves the rounds once that time has come. The ammunition lives in the
 * weapon and the clocks live here, so if the weapon is swapped during a reload, the one held at
 * the end is filled.
 */
#include "packages/character/ShooterManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics.h"
#include "packages/character/HealthController.h"
#include "packages/character/ShooterWeapon.h"

HALLPASS_COMPONENT(character::ShooterManager, "ShooterManager") {
    using S = character::ShooterManager;
    type.Field("weapon", &S::weapon)
        .Field("hitTags", &S::hitTags)
        .Field("hitLayers", &S::hitLayers)
        .Op("SetAiming", &S::SetAiming)
        .Op("ShootForward", &S::ShootForward)
        .Op("Reload", &S::Reload);
}

namespace character {

void ShooterManager::Awake() {
    anim_.Bind(GetComponent<engine::Animator>(), "ShooterManager on '" + transform().Path() + "'",
               {{"IsAiming", engine::AnimatorControllerParameterType::Bool},
                {"Shoot", engine::AnimatorControllerParameterType::Trigger},
                {"Reload", engine::AnimatorControllerParameterType::Trigger}});
}

void ShooterManager::SetAiming(bool on) {
    auto* health = GetComponent<HealthController>();
    // A request without a weapon, or from a dead character, turns aiming off instead of leaving it
    // as it was.
    aiming_ = on && weapon && !(health && health->isDead());
    anim_.SetBool("IsAiming", aiming_);
}

// A negative finish time means that no reload is running.
bool ShooterManager::isReloading() const { return reloadDoneAt_ >= 0; }

bool ShooterManager::Reload() {
    ShooterWeapon* w = weapon.get();
    if (!w || isReloading() || w->ammo >= w->clipSize || w->reserveAmmo <= 0) return false;
    reloadDoneAt_ = engine::Time::time() + w->reloadTime;
    anim_.SetTrigger("Reload");
    return true;
}

void ShooterManager::Update() {
    ShooterWeapon* w = weapon.get();
    if (!isReloading() || engine::Time::time() < reloadDoneAt_) return;
    // Cleared before the weapon is checked, so a reload whose weapon is gone still ends and does
    // not block later ones.
    reloadDoneAt_ = -1;
    if (!w) return;
    // With a clip of 12, 5 rounds in it and 4 in reserve, this takes min(4, 7) = 4. The max keeps
    // an overfull clip from giving rounds back.
    const int take = std::min(w->reserveAmmo, std::max(0, w->clipSize - w->ammo));
    w->ammo += take;
    w->reserveAmmo -= take;
}

ShotResult ShooterManager::Shoot(const engine::Vector3& direction) {
    ShotResult r;
    ShooterWeapon* w = weapon.get();
    auto* own = GetComponent<HealthController>();
    if (!w || isReloading() || (own && own->isDead())) return r;
    // Written as a negated comparison so that a NaN length is refused along with a zero one.
    if (!(glm::length(direction) > 1e-6f) || !std::isfinite(glm::length(direction))) return r;
    const double now = engine::Time::time();
    // At a fire rate of 4 the interval is 0.25 s; the small slack lets a shot due exactly then
    // through despite rounding.
    if (now - lastShotAt_ < 1.0 / w->fireRate - 1e-6) return r;
    if (w->ammo <= 0) {
        Reload();
        return r;
    }
    --w->ammo;
    lastShotAt_ = now;
    r.fired = true;
    anim_.SetTrigger("Shoot");
    engine::RaycastHit hit;
    const engine::Vector3 from = w->MuzzleWorld();
    if (engine::Physics::Raycast(from, direction, hit, w->range, static_cast<uint32_t>(hitLayers),
                                 engine::QueryTriggerInteraction::Ignore, &gameObject())) {
        r.hit = true;
        r.point = hit.point;
        auto* target = hit.collider->GetComponentInParent<HealthController>();
        if (target && target != own && !target->isDead() &&
            std::find(hitTags.begin(), hitTags.end(), target->gameObject().tag()) != hitTags.end()) {
            Damage d;
            d.value = w->damage;
            d.sender = &gameObject();
            d.hitPosition = hit.point;
            d.attackName = "Shot";
            d.ignoreDefence = true;
            target->TakeDamage(d);
            r.target = &target->gameObject();
        }
    }
    // Starts the reload with the last round, without waiting for another shot to be asked for.
    if (w->ammo == 0) Reload();
    return r;
}

}  // namespace character
