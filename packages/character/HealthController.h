#pragma once
// A character's health: a current value between 0 and `maxHealth`, changed only through
// ChangeHealth / TakeDamage (the setter), which calls the object's HealthHook components and the
// scene's event lists. Death comes once: the first time the health reaches 0 the character is
// dead, `onDead` runs, and nothing afterwards (more blows, healing) runs it again.
//
// Blows go through the object's MeleeManager first when it has one, so a blocking character takes
// the weapon's damage reduced by its defence rate. A blow that gets through plays the animator's
// "Hit" trigger and staggers the character for `hitRecoveryTime`, unless it is in the middle of a
// swing of its own, which goes on.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "packages/character/AnimatorLink.h"
#include "packages/character/Bounded.h"
#include "packages/character/Damage.h"

namespace character {

class HealthController : public engine::Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    Amount maxHealth = 100;
    Amount healthRecovery = 0;          // per second, while alive
    Seconds healthRecoveryDelay = 3;    // seconds after a blow before recovery starts
    Seconds hitRecoveryTime = 0.4f;     // stagger after a blow that got through
    bool isImmortal = false;            // blows play their reaction but take no health
    engine::EventList onReceiveDamage;  // after each blow that got through
    engine::EventList onDead;           // once, on death

    // --- state --------------------------------------------------------------------------------
    float currentHealth() const { return current_; }
    bool isDead() const { return dead_; }
    // True while the last blow's stagger lasts.
    bool isStaggered() const;
    // The last blow taken (defence applied).
    const Damage& lastDamage() const { return last_; }

    // --- operations ---------------------------------------------------------------------------
    // Adds `amount` (negative: takes) to the current health, clamped to 0..maxHealth. A value that is
    // not a finite number is refused with an error line. Healing a dead character does nothing.
    void ChangeHealth(float amount);
    // Sets the maximum (and, when it shrinks below, the current health with it).
    void ChangeMaxHealth(float value);
    // A blow: defence of the object's MeleeManager, then the health, the hit reaction and the events.
    void TakeDamage(Damage damage);
    // A blow of `value` from nowhere (scene bindings, traps).
    void TakeDamageValue(float value);
    // Back to full health and alive (a respawn).
    void ResetHealth();

    void Awake() override;
    void Update() override;

private:
    void SetHealth(float value);
    float current_ = 0;
    bool dead_ = false;
    bool initialised_ = false;
    AnimatorLink anim_;
    double lastBlowAt_ = -1e9;
    double staggerUntil_ = -1e9;
    Damage last_;
};

}  // namespace character
