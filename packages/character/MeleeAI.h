#pragma once
// The melee enemy: idles (or patrols its waypoint area), notices a target tagged `targetTag`
// ("Player") within its sight — in range, inside its field of view, not behind a wall — chases it
// along the navigation mesh, attacks when in reach, reacts to blows and dies once. A target whose
// tag changes (the player made "PlayerDummy" while a menu is open) is let go at once.
//
// It drives the object's ThirdPersonController like a player would: the NavMeshAgent plans the way
// (it does not move the object itself: updatePosition and updateRotation are switched off), and
// the controller walks the capsule along the agent's velocity, with gravity, steps and walls. Its
// MeleeManager and HealthController fight and take blows.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "packages/character/Bounded.h"
#include "packages/character/CharacterHooks.h"

namespace character {

class WaypointArea;

enum class AIState { Idle, Patrol, Chase, Attack, Dead };

class MeleeAI : public engine::Component, public HealthHook {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    std::string targetTag = "Player";
    bool aggressiveAtFirstSight = true;  // off: only a blow from the target makes it fight
    Distance sightRange = 10;
    Degrees fieldOfView = 140;
    Distance loseSightRange = 16;
    int sightLayers = -1;               // what blocks its view
    Distance attackRange = 1.4f;
    Seconds attackInterval = 1.2f;
    Bounded<0.0f, 1.0f> chaseSpeed = 1.0f;   // input strength while chasing (1 runs)
    Bounded<0.0f, 1.0f> patrolSpeed = 0.5f;  // while patrolling (0.5 walks, 0 stands)
    Seconds thinkInterval = 0.2f;       // between looks for a target
    engine::Ref<WaypointArea> waypointArea;
    engine::EventList onNoticeTarget;

    // --- state --------------------------------------------------------------------------------
    AIState state() const { return state_; }
    engine::GameObject* currentTarget() const { return target_.get(); }
    // Makes it fight `target` now (an ally's call, an alarm).
    void SetTarget(engine::GameObject* target);
    // By operation name: aggressive from now on.
    void SetAggressive(bool on) { aggressiveAtFirstSight = on; }

    void Awake() override;
    void Update() override;

    void OnDamageTaken(HealthController& health, const Damage& damage) override;
    void OnDeath(HealthController& health) override;

private:
    bool CanSee(engine::GameObject& target) const;
    engine::GameObject* LookForTarget() const;
    bool Valid(engine::GameObject* target) const;
    void Chase(engine::GameObject& target, float dt);
    void Patrol();
    void Stand();

    AIState state_ = AIState::Idle;
    engine::Ref<engine::GameObject> target_;
    float thinkClock_ = 0;
    double lastAttackAt_ = -1e9;
    int waypoint_ = 0;
    engine::Vector3 lastDestination_{1e9f, 1e9f, 1e9f};
};

}  // namespace character
