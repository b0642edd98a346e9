/*
 * Keeps an agent's destination and state flags, while NavigationWorld, a friend of the class, does
 * the work on the mesh and the crowd. A destination is checked, snapped onto the mesh and stored
 * before the move is requested. Enabling the agent joins it to that world and disabling takes it
 * out; calls that need the world first check that there is one.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

HALLPASS_COMPONENT(NavMeshAgent, "NavMeshAgent") {
    type.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Op("ResetPath", &NavMeshAgent::ResetPath);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    const std::string who = "NavMeshAgent on '" + transform().Path() + "': ";
    if (!isActiveAndEnabled()) {
        Log::Warning(who + "SetDestination needs an enabled agent");
        return false;
    }
    if (!(std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z))) {
        Log::Warning(who + "SetDestination needs a finite point");
        return false;
    }
    NavigationWorld* nav = NavigationWorld::Current();
    if (!nav) return false;
    // The mesh is built on first need, so this has to come before the query below.
    nav->EnsureMesh();
    Vector3 on;
    // The mesh lies `baseOffset` below the object: a target at y 1.5 with an offset of 0.5 is
    // looked up at y 1.
    if (!nav->Nearest(target - Vector3{0, baseOffset, 0}, 10, on, areaMask)) {
        Log::Warning(who + "no navigation mesh near the destination (" + std::to_string(target.x) + ", " +
                     std::to_string(target.y) + ", " + std::to_string(target.z) + ")");
        return false;
    }
    // Nothing is stored until every check has passed, so a refused target leaves the earlier
    // destination in force.
    destination_ = on;
    hasPath_ = true;
    arrived_ = false;
    moving_ = false;
    // A straight line from where the last step put the agent, so a route round a wall is longer.
    remaining_ = glm::length(on - placed_);
    nav->RequestMove(*this);
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    arrived_ = false;
    velocity_ = desiredVelocity_ = {0, 0, 0};
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavigationWorld* nav = NavigationWorld::Current();
    if (!nav || !nav->Warp(*this, position)) {
        Log::Warning("NavMeshAgent on '" + transform().Path() + "': no navigation mesh near the warp point");
        return false;
    }
    // Arrival was judged at the old place; the destination itself is kept.
    arrived_ = false;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    return remaining_;
}

void NavMeshAgent::OnEnable() {
    if (auto* nav = NavigationWorld::Current()) nav->Add(*this);
}

void NavMeshAgent::OnDisable() {
    // `destination_` and `hasPath_` are left as they are here.
    velocity_ = desiredVelocity_ = {0, 0, 0};
    if (auto* nav = NavigationWorld::Current()) nav->Leave(*this);
}

NavMeshAgent::~NavMeshAgent() {
    // -1 means no place in the crowd, so there is nothing to leave.
    if (crowdIndex_ >= 0)
        if (auto* nav = NavigationWorld::Current()) nav->Leave(*this);
}

}  // namespace engine
