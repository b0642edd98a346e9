#pragma once
// The concrete turret: each frame it aims at its target and sets its animator's "firing" flag to
// whether an enemy is in the line of fire; the firing animation calls Fire at the animator's
// speed (ShootSpeed).
#include <cstddef>
#include "engine/core/ref.h"
#include "game/rounds/DamageTurret.h"

namespace engine {
class Animator;
}

namespace RoundManager {

class MachineGun : public DamageTurret {
public:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> _animator;
    int firingHash = 0;
};

}  // namespace RoundManager
