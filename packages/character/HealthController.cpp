/*
 * Keeps a character's health and derives stagger, death and recovery from it. Blows, direct
 * changes, resets and recovery end in SetHealth, which clamps the value, tells the hooks and
 * declares death once. The operations that change health call Awake themselves, so they work on a
 * component that has not woken yet.
 */
#include "packages/character/HealthController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "packages/character/CharacterHooks.h"
#include "packages/character/MeleeManager.h"

HALLPASS_COMPONENT(character::HealthController, "HealthController") {
    using H = character::HealthController;
    type.Field("maxHealth", &H::maxHealth)
        .Field("healthRecovery", &H::healthRecovery)
        .Field("healthRecoveryDelay", &H::healthRecoveryDelay)
        .Field("hitRecoveryTime", &H::hitRecoveryTime)
        .Field("isImmortal", &H::isImmortal)
        .Field("onReceiveDamage", &H::onReceiveDamage)
        .Field("onDead", &H::onDead)
        .Op("ChangeHealth", &H::ChangeHealth)
        .Op("ChangeMaxHealth", &H::ChangeMaxHealth)
        .Op("TakeDamage", &H::TakeDamageValue)
        .Op("ResetHealth", &H::ResetHealth);
}

namespace character {

void HealthController::Awake() {
    // Later calls must do nothing, since running the rest again would refill the health.
    if (initialised_) return;
    initialised_ = true;
    current_ = maxHealth;
    anim_.Bind(GetComponent<engine::Animator>(), "HealthController on '" + transform().Path() + "'",
               {{"Hit", engine::AnimatorControllerParameterType::Trigger},
                {"IsDead", engine::AnimatorControllerParameterType::Bool}});
}

bool HealthController::isStaggered() const { return engine::Time::time() < staggerUntil_; }

void HealthController::SetHealth(float value) {
    const float before = current_;
    current_ = std::clamp(value, 0.0f, float(maxHealth));
    // Hooks hear the new value before the death test, so at a fatal blow they run while dead_ is
    // still false.
    for (auto* hook : gameObject().GetComponents<HealthHook>()) hook->OnHealthSet(*this, before, current_);
    if (!dead_ && current_ <= 0) {
        // Marked first: a hook or binding that deals another blow finds the character dead already.
        dead_ = true;
        anim_.SetBool("IsDead", true);
        for (auto* hook : gameObject().GetComponents<HealthHook>()) hook->OnDeath(*this);
        onDead.Invoke();
    }
}

void HealthController::ChangeHealth(float amount) {
    Awake();
    // NaN would pass through the clamp in SetHealth and stay in the health for good.
    if (!std::isfinite(amount)) {
        engine::Log::Error("HealthController on '" + transform().Path() + "': ChangeHealth refuses " +
                           FormatNumber(amount));
        return;
    }
    // Healing does not revive; ResetHealth is what clears dead_.
    if (dead_ && amount > 0) return;
    SetHealth(current_ + amount);
}

void HealthController::ChangeMaxHealth(float value) {
    Awake();
    if (!std::isfinite(value) || value < 0 || value > Amount::kHigh) {
        engine::Log::Error("HealthController on '" + transform().Path() + "': maximum health " + FormatNumber(value) +
                           " is not between 0 and " + FormatNumber(Amount::kHigh));
        return;
    }
    maxHealth = value;
    // Lowering the maximum to 100 pulls a health of 140 down to 100, and a maximum of 0 kills.
    // Raising it leaves the current health as it is.
    if (current_ > value) SetHealth(value);
}

void HealthController::TakeDamage(Damage damage) {
    Awake();
    if (!std::isfinite(damage.value) || damage.value < 0) {
        engine::Log::Error("HealthController on '" + transform().Path() + "': a blow of " + FormatNumber(damage.value) +
                           " is refused");
        return;
    }
    if (dead_) return;
    // Defence comes before the blow is recorded, because the stagger test below reads `blocked`
    // and the defender is the one to set it.
    if (auto* defender = GetComponent<MeleeManager>()) defender->Defend(damage);
    last_ = damage;
    lastBlowAt_ = engine::Time::time();
    // A swing under way is not broken off: two fighters trade blows instead of the faster one
    // keeping the other flinching for good.
    const auto* melee = GetComponent<MeleeManager>();
    if (!damage.blocked && !(melee && melee->isAttacking())) {
        staggerUntil_ = engine::Time::time() + hitRecoveryTime;
        anim_.SetTrigger("Hit");
    }
    // An immortal character still flinches and reports the blow; it just loses no health.
    if (!isImmortal) SetHealth(current_ - damage.value);
    // A hook or death binding run by SetHealth may have deactivated the object, and then the blow
    // is not reported further.
    if (!isActiveAndEnabled() && !gameObject().activeInHierarchy()) return;
    for (auto* hook : gameObject().GetComponents<HealthHook>()) hook->OnDamageTaken(*this, damage);
    onReceiveDamage.Invoke();
}

void HealthController::TakeDamageValue(float value) {
    // No sender is set and ignoreDefence stays false, so this damage goes through defence like any
    // other blow.
    Damage d;
    d.value = value;
    d.hitPosition = transform().position();
    d.attackName = "Damage";
    TakeDamage(d);
}

void HealthController::ResetHealth() {
    Awake();
    // Cleared before SetHealth so that death can be declared again, which happens at once if the
    // maximum is 0.
    dead_ = false;
    anim_.SetBool("IsDead", false);
    SetHealth(maxHealth);
}

void HealthController::Update() {
    if (dead_ || healthRecovery <= 0 || current_ >= maxHealth) return;
    // Every accepted blow restarts the wait, even a blocked one: with a delay of 3, a blow at time
    // 10 holds recovery back until 13.
    if (engine::Time::time() - lastBlowAt_ < healthRecoveryDelay) return;
    // Scaled by frame time: a recovery of 5 adds 0.1 in a 0.02 second frame, and SetHealth stops
    // it at the maximum.
    SetHealth(current_ + healthRecovery * engine::Time::deltaTime());
}

}  // namespace character
