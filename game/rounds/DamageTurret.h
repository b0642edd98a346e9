#pragma once
// A turret whose projectiles deal a fixed damage.
#include "game/rounds/Turret.h"

namespace RoundManager {

class DamageTurret : public Turret {
public:
    int ProjectileDamage = 2;

protected:
    void UpdateProjectile(engine::GameObject& bullet, bool setOwner) override;
};

}  // namespace RoundManager
