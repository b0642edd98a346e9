#pragma once
// A character's melee fighting: attack combos, blocking and the hit check. The attacks are
// animations: WeakAttack / StrongAttack set the animator's triggers of those names, the attack
// states carry an animation event that calls "MeleeHit" at the moment the blow lands, and the hit
// check then looks for health in the sphere of the current weapon (or the fists when unarmed).
// Each target is hit at most once per swing. A combo goes on when the next attack comes during the
// last `comboWindow` of an attack state, up to `maxCombo` swings.
//
// Animator contract: triggers "WeakAttack" and "StrongAttack", bool "IsBlocking", an int
// "AttackID" (the swing in the combo, from 1); attack states are the ones named "Attack..." or
// "StrongAttack...".
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "packages/character/AnimatorLink.h"
#include "packages/character/Bounded.h"
#include "packages/character/Damage.h"

namespace character {

class MeleeWeapon;

class MeleeManager : public engine::Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    engine::Ref<MeleeWeapon> weapon;      // the equipped weapon; empty: fists
    Amount unarmedDamage = 5;
    Distance unarmedRange = 0.6f;
    engine::Vector3 unarmedHitCenter{0, 1, 0.7f};  // in the character's axes
    Amount unarmedStaminaCost = 5;
    std::vector<std::string> hitTags{"Enemy"};  // what its blows damage
    int hitLayers = -1;                   // layer mask of the hit sphere
    int maxCombo = 3;
    Bounded<0.0f, 1.0f> comboWindow = 0.5f;  // the share at the end of an attack state that takes the next

    // --- attacks ------------------------------------------------------------------------------
    // Asks for an attack; true when taken (alive, not staggered, stamina left, not mid-swing
    // outside the combo window). Spends the weapon's stamina cost.
    bool WeakAttack();
    bool StrongAttack();
    // The animation event: the blow lands now. Damages each health of a `hitTags` object whose
    // collider touches the hit sphere, once per swing; returns how many it hit.
    int MeleeHit();
    bool isAttacking() const;
    int comboIndex() const { return combo_; }

    // --- blocking -----------------------------------------------------------------------------
    void SetBlocking(bool on);
    bool isBlocking() const { return blocking_; }
    // Called by the health for each blow: a block that faces the attacker (within the weapon's
    // defence range) takes away its defence rate.
    void Defend(Damage& damage) const;

    // The figures in use: the weapon's, or the fists'.
    float damage(bool strong) const;
    float staminaCost() const;
    float range() const;
    engine::Vector3 HitCenterWorld() const;
    float defenceRate() const;
    float defenceRange() const;

    void Awake() override;

private:
    bool Attack(bool strong);
    AnimatorLink anim_;
    bool blocking_ = false;
    bool strong_ = false;
    int combo_ = 0;
    std::vector<engine::SlotId> hitThisSwing_;
    // A swing asked for that the animator has not started yet: the state it was asked in.
    bool awaiting_ = false;
    int awaitingState_ = 0;
    float awaitingTime_ = 0;
    double awaitingSince_ = 0;
};

}  // namespace character
