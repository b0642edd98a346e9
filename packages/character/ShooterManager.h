#pragma once
// A character's shooting: aiming, firing the equipped ShooterWeapon by ray cast, reloading. A shot
// needs the weapon, a round in the clip and the fire rate's interval since the last one; it flies
// from the muzzle along the aim and damages the first health of a `hitTags` object it meets
// (blocking does not stop bullets). An empty clip reloads from the reserve on its own.
//
// Animator contract: bool "IsAiming", trigger "Shoot", trigger "Reload".
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/character/AnimatorLink.h"

namespace character {

class ShooterWeapon;

struct ShotResult {
    bool fired = false;
    bool hit = false;                       // the ray met a collider
    engine::Ref<engine::GameObject> target; // the object whose health it took (empty if none)
    engine::Vector3 point{0, 0, 0};
};

class ShooterManager : public engine::Component {
public:
    engine::Ref<ShooterWeapon> weapon;
    std::vector<std::string> hitTags{"Enemy"};
    int hitLayers = -1;

    void SetAiming(bool on);
    bool isAiming() const { return aiming_; }
    bool isReloading() const;
    // Fires along `direction` (the aim: the camera's forward for the player); see above.
    ShotResult Shoot(const engine::Vector3& direction);
    // Fires along the character's forward (scene bindings, AI).
    void ShootForward() { Shoot(transform().forward()); }
    // Refills the clip from the reserve after the weapon's reload time; false when full or empty.
    bool Reload();

    void Awake() override;
    void Update() override;

private:
    AnimatorLink anim_;
    bool aiming_ = false;
    double lastShotAt_ = -1e9;
    double reloadDoneAt_ = -1;
};

}  // namespace character
