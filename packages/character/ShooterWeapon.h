#pragma once
// A firearm: how hard and how often it shoots, and its ammunition. Shots are rays from the muzzle
// (`muzzle` in the weapon's axes) out to `range`.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "packages/character/Bounded.h"

namespace character {

class ShooterWeapon : public engine::Component {
public:
    int id = 0;                       // the item id this weapon stands for
    Amount damage = 15;
    Bounded<0.01f, 100.0f> fireRate = 4;  // shots per second
    int clipSize = 12;
    int ammo = 12;                    // in the clip
    int reserveAmmo = 36;             // carried besides
    Distance range = 50;
    Seconds reloadTime = 1.2f;
    engine::Vector3 muzzle{0, 0, 0.4f};

    engine::Vector3 MuzzleWorld() const;
};

}  // namespace character
