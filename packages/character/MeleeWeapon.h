#pragma once
// A melee weapon: sits on the weapon's object (in the character's hand or at its reach) and says
// how hard it hits, how well it blocks and what a swing costs. Hits are looked for in a sphere of
// `range` around the weapon (`hitCenter` in the weapon's own axes) at the attack's hit event.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "packages/character/Bounded.h"

namespace character {

class MeleeWeapon : public engine::Component {
public:
    int id = 0;                         // the item id this weapon stands for
    Amount damage = 10;                 // health taken by a weak attack
    Bounded<1.0f, 10.0f> strongAttackMultiplier = 1.5f;
    Amount staminaCost = 10;            // stamina spent per swing
    Percent defenceRate = 50;           // share of a blow a block takes away
    Degrees defenceRange = 90;          // the block covers blows from this wide a cone in front
    int defenceId = 0;
    Distance range = 0.8f;              // radius of the hit sphere
    engine::Vector3 hitCenter{0, 0, 0};

    // Where the hit sphere is now.
    engine::Vector3 HitCenterWorld() const;
};

}  // namespace character
