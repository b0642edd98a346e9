/*
 * Runs a melee enemy as a state machine that is worked out afresh in Update. Each frame first
 * settles death, then drops a target that is invalid or too far off, then looks for a new one when
 * thinkClock_ has run out, and ends in either Chase or Patrol. Those two ask the NavMeshAgent for
 * a direction and pass it to the ThirdPersonController as move input; Chase also calls
 * MeleeManager's WeakAttack. Blows arrive through OnDamageTaken, which can set a target without
 * any look, and OnDeath ends the thinking. lastDestination_ is shared by both movements, and Stand
 * clears it together with the path.
 */
#include "packages/character/MeleeAI.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "packages/character/HealthController.h"
#include "packages/character/MeleeManager.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/character/WaypointArea.h"

HALLPASS_COMPONENT(character::MeleeAI, "MeleeAI") {
    using A = character::MeleeAI;
    type.Field("targetTag", &A::targetTag)
        .Field("aggressiveAtFirstSight", &A::aggressiveAtFirstSight)
        .Field("sightRange", &A::sightRange)
        .Field("fieldOfView", &A::fieldOfView)
        .Field("loseSightRange", &A::loseSightRange)
        .Field("sightLayers", &A::sightLayers)
        .Field("attackRange", &A::attackRange)
        .Field("attackInterval", &A::attackInterval)
        .Field("chaseSpeed", &A::chaseSpeed)
        .Field("patrolSpeed", &A::patrolSpeed)
        .Field("thinkInterval", &A::thinkInterval)
        .Field("waypointArea", &A::waypointArea)
        .Field("onNoticeTarget", &A::onNoticeTarget)
        .Op("SetTarget", &A::SetTarget)
        .Op("SetAggressive", &A::SetAggressive);
}

namespace character {

using engine::Vector3;

namespace {
constexpr float kEyeHeight = 1.5f;
constexpr float kChestHeight = 1.0f;
constexpr float kRepathDistance = 0.5f;
}  // namespace

// The first look is delayed by sixteenths of thinkInterval, picked by slot index: index 5 with an
// interval of 0.2 waits 0.0625 seconds, and index 16 starts again at 0.
void MeleeAI::Awake() {
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) {
        agent->updatePosition = false;
        agent->updateRotation = false;
    }
    // Spread the looks of many enemies over the interval instead of one frame.
    thinkClock_ = float(slot().index % 16) / 16.0f * thinkInterval;
}

// A target without a HealthController counts as alive. The tag is compared on every call, so a
// target that changes its tag fails the next check in Update.
bool MeleeAI::Valid(engine::GameObject* t) const {
    if (!t || !t->activeInHierarchy() || t->tag() != targetTag) return false;
    auto* h = t->GetComponent<HealthController>();
    return !(h && h->isDead());
}

bool MeleeAI::CanSee(engine::GameObject& target) const {
    const Vector3 here = transform().position();
    const Vector3 there = target.transform().position();
    Vector3 to = there - here;
    const float d = glm::length(to);
    // Range uses the full distance with height, while the angle below is taken on the ground plane
    // only, so slopes and stairs do not narrow the view.
    if (d > sightRange) return false;
    Vector3 flat{to.x, 0, to.z};
    // Right beside it, it notices whatever way it faces.
    if (glm::length(flat) > attackRange) {
        flat = glm::normalize(flat);
        Vector3 fwd = transform().forward();
        fwd.y = 0;
        if (glm::length(fwd) > 1e-4f) {
            // The clamp keeps rounding from pushing the dot product past 1, where acos gives NaN.
            // The factor turns radians into degrees; a fieldOfView of 140 allows 70 to either
            // side.
            const float angle = std::acos(std::clamp(glm::dot(flat, glm::normalize(fwd)), -1.0f, 1.0f)) * 57.29578f;
            if (angle > fieldOfView * 0.5f) return false;
        }
    }
    // Walls hide it: the first thing on the way from the eyes to the chest must be the target.
    const Vector3 eye = here + Vector3{0, kEyeHeight, 0};
    const Vector3 chest = there + Vector3{0, kChestHeight, 0};
    engine::RaycastHit hit;
    // A ray that meets nothing falls through to true: no obstacle means the target is visible.
    if (engine::Physics::Raycast(eye, chest - eye, hit, glm::length(chest - eye), static_cast<uint32_t>(sightLayers),
                                 engine::QueryTriggerInteraction::Ignore, &gameObject()))
        return hit.collider->transform().IsChildOf(target.transform());
    return true;
}

engine::GameObject* MeleeAI::LookForTarget() const {
    engine::GameObject* best = nullptr;
    float bestDistance = 1e30f;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(targetTag)) {
        // Valid comes first, so the raycast in CanSee is spent only on candidates that could be
        // chosen.
        if (!Valid(o) || !CanSee(*o)) continue;
        const float d = glm::length(o->transform().position() - transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

void MeleeAI::SetTarget(engine::GameObject* target) {
    if (state_ == AIState::Dead || !Valid(target)) return;
    // Read before target_ is overwritten; setting the same target again does not raise
    // onNoticeTarget a second time.
    const bool fresh = target_.get() != target;
    target_ = target;
    state_ = AIState::Chase;
    if (fresh) onNoticeTarget.Invoke();
}

void MeleeAI::OnDamageTaken(HealthController& health, const Damage& damage) {
    if (health.isDead()) return;
    // A blow does not pull the enemy off a target it already has. SetTarget still applies Valid,
    // so a sender with another tag is ignored.
    if (engine::GameObject* from = damage.sender.get(); from && !target_) SetTarget(from);
}

void MeleeAI::OnDeath(HealthController&) {
    state_ = AIState::Dead;
    target_ = nullptr;
    Stand();
    if (auto* melee = GetComponent<MeleeManager>()) melee->SetBlocking(false);
}

void MeleeAI::Stand() {
    if (auto* agent = GetComponent<engine::NavMeshAgent>(); agent && agent->isActiveAndEnabled()) agent->ResetPath();
    // A place far from any real goal, so the next Chase or Patrol sees a large difference and
    // requests a path again. Without it, Patrol would not ask again for the waypoint it was
    // already heading to, though its path was reset.
    lastDestination_ = {1e9f, 1e9f, 1e9f};
}

void MeleeAI::Update() {
    if (state_ == AIState::Dead) return;
    // Catches a death that OnDeath has not yet handled, for instance a character already dead when
    // its first Update runs.
    if (auto* h = GetComponent<HealthController>(); h && h->isDead()) {
        OnDeath(*h);
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::GameObject* target = target_.get();
    // Letting go at loseSightRange instead of sightRange leaves a margin: with 16 and 10, a target
    // noticed at 9 is kept at 12, even behind a wall.
    if (target && (!Valid(target) ||
                   glm::length(target->transform().position() - transform().position()) > loseSightRange)) {
        target_ = nullptr;
        target = nullptr;
        Stand();
    }
    // The clock also runs down during a chase, so after a target is lost the search can begin in
    // the same frame.
    thinkClock_ -= dt;
    if (!target && aggressiveAtFirstSight && thinkClock_ <= 0) {
        thinkClock_ = thinkInterval;
        if (engine::GameObject* seen = LookForTarget()) {
            SetTarget(seen);
            target = seen;
        }
    }
    if (target) Chase(*target, dt);
    else Patrol();
}

void MeleeAI::Chase(engine::GameObject& target, float dt) {
    auto* motor = GetComponent<ThirdPersonController>();
    auto* agent = GetComponent<engine::NavMeshAgent>();
    const Vector3 here = transform().position();
    const Vector3 there = target.transform().position();
    Vector3 flat{there.x - here.x, 0, there.z - here.z};
    const float distance = glm::length(flat);
    // Reach is measured on the ground plane, without height.
    if (distance <= attackRange) {
        state_ = AIState::Attack;
        Stand();
        if (motor && distance > 1e-4f) motor->FaceDirection(flat);
        auto* melee = GetComponent<MeleeManager>();
        // The interval is tested before WeakAttack is called, and the time is stored only when the
        // swing is accepted. A refusal, such as during a stagger, is therefore tried again next
        // frame.
        if (melee && engine::Time::time() - lastAttackAt_ >= attackInterval && melee->WeakAttack())
            lastAttackAt_ = engine::Time::time();
        return;
    }
    state_ = AIState::Chase;
    if (agent && agent->isActiveAndEnabled()) {
        if (motor) agent->speed = motor->runSpeed * chaseSpeed;
        // A new path is requested only once the target has moved more than kRepathDistance from
        // the last goal, or when there is no path, instead of every frame.
        if (glm::length(there - lastDestination_) > kRepathDistance || !agent->hasPath()) {
            agent->SetDestination(there);
            lastDestination_ = there;
        }
        Vector3 v = agent->desiredVelocity();
        v.y = 0;
        // Until the agent's first step, head straight for it.
        const Vector3 dir = glm::length(v) > 1e-3f ? glm::normalize(v) : flat / std::max(distance, 1e-4f);
        if (motor) motor->SetMoveInput(dir * float(chaseSpeed));
    } else if (motor) {
        // Without a usable agent it walks straight at the target, with no way round obstacles.
        motor->SetMoveInput(flat / std::max(distance, 1e-4f) * float(chaseSpeed));
    }
    (void)dt;
}

void MeleeAI::Patrol() {
    WaypointArea* area = waypointArea.get();
    auto* motor = GetComponent<ThirdPersonController>();
    if (!area || area->count() == 0 || patrolSpeed <= 0) {
        state_ = AIState::Idle;
        Stand();
        return;
    }
    state_ = AIState::Patrol;
    const Vector3 here = transform().position();
    Vector3 goal = area->Point(waypoint_);
    Vector3 flat{goal.x - here.x, 0, goal.z - here.z};
    if (glm::length(flat) < 0.5f) {
        // Wraps to the first point after the last: with 3 points, 2 is followed by 0.
        waypoint_ = (waypoint_ + 1) % area->count();
        goal = area->Point(waypoint_);
        flat = {goal.x - here.x, 0, goal.z - here.z};
    }
    auto* agent = GetComponent<engine::NavMeshAgent>();
    Vector3 dir = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vector3{0, 0, 0};
    if (agent && agent->isActiveAndEnabled()) {
        if (motor) agent->speed = motor->walkSpeed;
        if (glm::length(goal - lastDestination_) > kRepathDistance) {
            agent->SetDestination(goal);
            lastDestination_ = goal;
        }
        Vector3 v = agent->desiredVelocity();
        v.y = 0;
        // Until the agent reports a velocity, `dir` keeps pointing straight at the waypoint.
        if (glm::length(v) > 1e-3f) dir = glm::normalize(v);
    }
    if (motor) motor->SetMoveInput(dir * float(patrolSpeed));
}

}  // namespace character
