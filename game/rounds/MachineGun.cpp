/*
 * Turns the turret's target state into the animator's "firing" flag, once per frame. Awake
 * prepares the animator and the hash that Update uses.
 */
#include "game/rounds/MachineGun.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace RoundManager {

void MachineGun::Awake() {
    firingHash = engine::Animator::StringToHash("firing");
    _animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = _animator.get()) animator->speed = ShootSpeed;
    else engine::Log::Error("MachineGun " + transform().Path() + ": has no Animator; nothing calls Fire");
    DamageTurret::Awake();
}

void MachineGun::Update() {
    if (NoTargets()) return;
    engine::Animator* animator = _animator.get();
    if (TargetDestroyed()) {
        if (animator) animator->SetBool(firingHash, false);
        // The replacement is not aimed at until the next Update, so firing is switched off for
        // this frame.
        GetTarget();
        return;
    }
    RotateTowardsTarget();
    // Read after the rotation, so the line of fire is tested along the new aim.
    const engine::Vector3 right = transform().right();
    const bool clear = ClearPathToEnemy({right.x, right.y});
    if (animator) animator->SetBool(firingHash, clear);
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::MachineGun, "MachineGun") { type.Base<RoundManager::DamageTurret>(); }
