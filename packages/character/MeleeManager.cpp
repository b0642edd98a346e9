/*
 * Carries out a character's melee swings, the blows they land and its blocking. Attack checks
 * whether a swing is allowed, pays its stamina, and stores strong_, combo_ and an empty
 * hitThisSwing_; MeleeHit later reads these to deal damage to each HealthController in reach. With
 * an animator, Attack only sets the trigger and MeleeHit must be called separately during the
 * swing; without the needed state, Attack calls it directly. Defend works on the receiving side
 * and reduces a Damage before it is taken from the health. Numbers come from the weapon, or from
 * the unarmed settings when there is none.
 */
#include "packages/character/MeleeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics.h"
#include "packages/character/HealthController.h"
#include "packages/character/MeleeWeapon.h"
#include "packages/character/ThirdPersonController.h"

HALLPASS_COMPONENT(character::MeleeManager, "MeleeManager") {
    using M = character::MeleeManager;
    type.Field("weapon", &M::weapon)
        .Field("unarmedDamage", &M::unarmedDamage)
        .Field("unarmedRange", &M::unarmedRange)
        .Field("unarmedHitCenter", &M::unarmedHitCenter)
        .Field("unarmedStaminaCost", &M::unarmedStaminaCost)
        .Field("hitTags", &M::hitTags)
        .Field("hitLayers", &M::hitLayers)
        .Field("maxCombo", &M::maxCombo)
        .Field("comboWindow", &M::comboWindow)
        .Op("WeakAttack", &M::WeakAttack)
        .Op("StrongAttack", &M::StrongAttack)
        .Op("MeleeHit", &M::MeleeHit)
        .Op("SetBlocking", &M::SetBlocking);
}

namespace character {

namespace {
// Seconds a requested swing may stay unstarted before its trigger is dropped.
constexpr double kSwingStartTimeout = 0.5;

bool IsAttackState(const engine::AnimatorStateInfo& s, float& normalized) {
    // Written even when the result is false, so callers must test the result before using the
    // time.
    normalized = s.normalizedTime;
    for (const char* prefix : {"Attack", "StrongAttack"}) {
        // States are told apart by name hash only: try the usual names of a combo.
        for (int i = 0; i <= 5; ++i) {
            const std::string name = i == 0 ? std::string(prefix) : std::string(prefix) + std::to_string(i);
            if (s.IsName(name)) return true;
        }
    }
    return false;
}
}  // namespace

void MeleeManager::Awake() {
    anim_.Bind(GetComponent<engine::Animator>(), "MeleeManager on '" + transform().Path() + "'",
               {{"WeakAttack", engine::AnimatorControllerParameterType::Trigger},
                {"StrongAttack", engine::AnimatorControllerParameterType::Trigger},
                {"IsBlocking", engine::AnimatorControllerParameterType::Bool},
                {"AttackID", engine::AnimatorControllerParameterType::Int}},
               {"Attack1"});
}

// A strong blow multiplies the base: a weapon with damage 20 and multiplier 2 gives 40, and
// unarmed damage 10 gives 15.
float MeleeManager::damage(bool strong) const {
    const MeleeWeapon* w = weapon.get();
    const float base = w ? float(w->damage) : float(unarmedDamage);
    return strong ? base * (w ? float(w->strongAttackMultiplier) : 1.5f) : base;
}
float MeleeManager::staminaCost() const { return weapon ? float(weapon->staminaCost) : float(unarmedStaminaCost); }
float MeleeManager::range() const { return weapon ? float(weapon->range) : float(unarmedRange); }
float MeleeManager::defenceRate() const { return weapon ? float(weapon->defenceRate) : 0.0f; }
float MeleeManager::defenceRange() const { return weapon ? float(weapon->defenceRange) : 0.0f; }
engine::Vector3 MeleeManager::HitCenterWorld() const {
    // A weapon whose object is hidden has no useful place in the world, so the unarmed centre on
    // the character is used.
    if (const MeleeWeapon* w = weapon.get(); w && w->gameObject().activeInHierarchy()) return w->HitCenterWorld();
    return transform().TransformPoint(unarmedHitCenter);
}

bool MeleeManager::isAttacking() const {
    engine::Animator* a = anim_.animator();
    // Without an "Attack1" state swings are not animated, so the character never counts as
    // attacking.
    if (!a || !anim_.HasState("Attack1")) return false;
    float t = 0;
    return IsAttackState(a->GetCurrentAnimatorStateInfo(0), t);
}

bool MeleeManager::WeakAttack() { return Attack(false); }
bool MeleeManager::StrongAttack() { return Attack(true); }

bool MeleeManager::Attack(bool strong) {
    auto* health = GetComponent<HealthController>();
    if (health && (health->isDead() || health->isStaggered())) return false;
    auto* motor = GetComponent<ThirdPersonController>();
    if (motor && (motor->isInCar || !motor->isGrounded())) return false;
    if (blocking_) return false;
    engine::Animator* a = anim_.animator();
    const bool animated = a && anim_.HasState("Attack1");
    bool midSwing = false;
    if (animated) {
        // The swing asked for last has not started: the next one waits for it.
        if (awaiting_) {
            const engine::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
            // The swing has begun when the state differs, or when the same state has jumped back
            // in time: Attack1 requested at 0.8 and now at 0.1 was entered anew. Until then the
            // current state still describes the old swing, and a second request would raise combo_
            // and cost stamina twice.
            const bool started = s.fullPathHash != awaitingState_ || s.normalizedTime < awaitingTime_;
            if (!started && engine::Time::time() - awaitingSince_ < kSwingStartTimeout) return false;
            if (!started) {
                // The animator never took it (a state without the transition): drop it.
                anim_.ResetTrigger("WeakAttack");
                anim_.ResetTrigger("StrongAttack");
            }
            awaiting_ = false;
        }
        float t = 0;
        // Gives `t`, the part of the swing already played. With a comboWindow of 0.3, a follow-up
        // is accepted from 0.7 on.
        midSwing = IsAttackState(a->GetCurrentAnimatorStateInfo(0), t);
        // Mid-swing: only the end of the swing takes the next one of the combo.
        if (midSwing && (combo_ >= maxCombo || t < 1.0f - comboWindow)) return false;
    }
    const float cost = staminaCost();
    // Last of the checks, since it spends: a swing refused earlier costs nothing. A character
    // without a ThirdPersonController pays no stamina.
    if (motor && !motor->SpendStamina(cost)) return false;
    strong_ = strong;
    // A swing chained onto a running one counts up, any other starts at 1. With maxCombo 3,
    // AttackID goes 1, 2, 3, and the next request is refused until that swing is over.
    combo_ = midSwing ? combo_ + 1 : 1;
    // Must happen before any MeleeHit of this swing, or targets struck by the last swing would be
    // passed over.
    hitThisSwing_.clear();
    anim_.SetInt("AttackID", combo_);
    anim_.SetTrigger(strong ? "StrongAttack" : "WeakAttack");
    if (animated) {
        // Remembers where the animator stands at the request; the next Attack compares against it
        // to tell whether this swing has started.
        const engine::AnimatorStateInfo s = a->GetCurrentAnimatorStateInfo(0);
        awaiting_ = true;
        awaitingState_ = s.fullPathHash;
        awaitingTime_ = s.normalizedTime;
        awaitingSince_ = engine::Time::time();
    }
    if (!animated) MeleeHit();  // nothing to wait for: the blow lands at once
    return true;
}

int MeleeManager::MeleeHit() {
    auto* own = GetComponent<HealthController>();
    if (own && own->isDead()) return 0;
    const engine::Vector3 center = HitCenterWorld();
    const float radius = range();
    int hits = 0;
    for (engine::Collider* c : engine::Physics::OverlapSphere(center, radius, static_cast<uint32_t>(hitLayers))) {
        // Looks upward from the collider, so a hit on any body part finds the character that owns
        // it.
        auto* target = c->GetComponentInParent<HealthController>();
        if (!target || target == own || target->isDead()) continue;
        const std::string& tag = target->gameObject().tag();
        if (std::find(hitTags.begin(), hitTags.end(), tag) == hitTags.end()) continue;
        const engine::SlotId slot = target->slot();
        // One target can have several colliders in the sphere, and MeleeHit can run more than once
        // in a swing; the slot list limits each target to one blow per swing.
        if (std::find(hitThisSwing_.begin(), hitThisSwing_.end(), slot) != hitThisSwing_.end()) continue;
        hitThisSwing_.push_back(slot);
        Damage d;
        d.value = damage(strong_);
        d.sender = &gameObject();
        d.hitPosition = center;
        d.attackName = strong_ ? "StrongAttack" : "WeakAttack";
        target->TakeDamage(d);
        ++hits;
    }
    return hits;
}

void MeleeManager::SetBlocking(bool on) {
    auto* health = GetComponent<HealthController>();
    // A dead character cannot raise its guard, but lowering it still goes through.
    if (on && health && health->isDead()) on = false;
    blocking_ = on;
    anim_.SetBool("IsBlocking", on);
}

void MeleeManager::Defend(Damage& d) const {
    // Without a weapon defenceRate is 0, so an unarmed block reduces nothing.
    if (!blocking_ || d.ignoreDefence || defenceRate() <= 0) return;
    // The block covers a cone in front; a blow from behind gets through whole.
    if (engine::GameObject* attacker = d.sender.get()) {
        engine::Vector3 to = attacker->transform().position() - transform().position();
        to.y = 0;
        engine::Vector3 fwd = transform().forward();
        fwd.y = 0;
        // With no direction to compare, as when both stand on the same spot, the cone test is
        // skipped and the block holds. The same goes for a blow without a sender.
        if (glm::length(to) > 1e-4f && glm::length(fwd) > 1e-4f) {
            const float cosAngle = glm::dot(glm::normalize(to), glm::normalize(fwd));
            const float angle = std::acos(std::clamp(cosAngle, -1.0f, 1.0f)) * 57.29578f;
            // defenceRange is the whole width of the cone: 90 covers 45 degrees to either side.
            if (angle > defenceRange() * 0.5f) return;
        }
    }
    // defenceRate is a percentage: a blow of 50 at rate 60 loses 30 and arrives as 20.
    d.value -= d.value * defenceRate() / 100.0f;
    d.blocked = true;
}

}  // namespace character
