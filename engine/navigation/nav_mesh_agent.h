#pragma once
// A navigation agent: walks its object along the navigation mesh (see nav_mesh.h) to a destination
// at `speed` (units per second of scaled time, reached at `acceleration`), turning to face where it
// goes, around the other agents (Detour's crowd: each keeps `radius` from the others), and stands
// once it is within `stoppingDistance` of the destination. A destination off the mesh is snapped to
// the nearest point of it; one with no mesh near is refused. On an empty mesh the agent stands.
//
// The object stands `baseOffset` above the mesh. Code may move the object (a warp, a character
// controller with `updatePosition` off): the agent follows it on the mesh at its next step.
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
    float acceleration = 8;      // units per second per second
    float angularSpeed = 120;    // degrees per second of turning toward the way ahead
    float stoppingDistance = 0;  // stands when this close to the destination
    float radius = 0.5f;         // kept from the other agents
    float height = 2;
    float baseOffset = 0;        // the object's height above the mesh
    bool isStopped = false;      // held where it is (keeping its destination) until cleared
    bool updatePosition = true;  // false: the agent plans and steers, code moves the object
    bool updateRotation = true;
    // The areas it walks on (see nav_mesh.h): it joins, plans and steers over their polygons only,
    // and its destinations snap onto them. All areas by default.
    int areaMask = -1;

    // Sets where to walk (snapped onto the mesh); false (logged) when the agent is disabled or its
    // object inactive, the target is not a finite point, or no mesh is near it.
    bool SetDestination(const Vector3& target);
    // Where it walks to: the destination as snapped onto the mesh.
    const Vector3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Forgets the destination; the agent stands.
    void ResetPath();
    // Puts the agent at `position` at once (its destination stays); false when no mesh is near.
    bool Warp(const Vector3& position);

    // Distance left to the destination along the way; 0 without one.
    float remainingDistance() const;
    // Velocity of the last step (zero while standing, stopped, or at time scale 0).
    const Vector3& velocity() const { return velocity_; }
    // The velocity the agent wants next, avoidance included (for code that moves the object).
    const Vector3& desiredVelocity() const { return desiredVelocity_; }

    void OnEnable() override;
    void OnDisable() override;
    ~NavMeshAgent() override;

private:
    friend class NavigationWorld;
    Vector3 destination_{0, 0, 0};
    Vector3 velocity_{0, 0, 0};
    Vector3 desiredVelocity_{0, 0, 0};
    Vector3 placed_{0, 0, 0};  // where the last step put the agent (on the mesh)
    float remaining_ = 0;
    int crowdIndex_ = -1;
    uint64_t generation_ = 0;  // the mesh its crowd place belongs to
    bool hasPath_ = false;
    bool moving_ = false;     // the crowd has its target
    bool arrived_ = false;    // within its stopping distance of the destination
    bool listed_ = false;
    bool warned_ = false;
};

}  // namespace engine
