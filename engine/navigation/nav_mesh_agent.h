#pragma once
// A navigation agent: walks its object straight toward a destination at `speed` (units per second
// of scaled time), turning to face where it goes, and stands once it is within `stoppingDistance`.
// There is no mesh to path over: the way to the destination is the straight line.
//
// Agents move once per frame in the AfterUpdate phase (after Update, delayed calls and routines,
// before the animators and LateUpdate), so a destination set in Update is walked the same frame.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavMeshAgent : public Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    float speed = 3.5f;          // units per second
    float angularSpeed = 120;    // degrees per second of turning toward the way ahead
    float stoppingDistance = 0;  // stands when this close to the destination
    bool isStopped = false;      // held where it is (keeping its destination) until cleared
    bool updatePosition = true;
    bool updateRotation = true;

    // Sets where to walk; false (logged) when the agent is disabled or its object inactive.
    bool SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Forgets the destination; the agent stands.
    void ResetPath();
    // Puts the agent at `position` at once (its destination stays).
    bool Warp(const Vector3& position);

    // Distance left to the destination along the way; 0 without one.
    float remainingDistance() const;
    // Velocity of the last step (zero while standing, stopped, or at time scale 0).
    const Vector3& velocity() const { return velocity_; }

    // One step of `deltaTime` seconds (the frame does this by itself for enabled agents).
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    Vector3 destination_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
    bool hasPath_ = false;
    bool listed_ = false;
};

}  // namespace engine
