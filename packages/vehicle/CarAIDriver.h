#pragma once
// A driver for a CarController on the same object: it follows a loop of waypoints at its own
// speed, slows for the corners, and brakes behind whatever stands in its lane (another car, a
// pedestrian), keeping a gap, then drives on once the way is clear. Traffic and car races use it.
//
// Each physics step it looks at the waypoint it heads for (reached within `reachRadius`, then the
// next, round the loop), steers toward it as far as the car's steering allows at its speed, and
// asks for `targetSpeed`, less in a corner, and less again for an obstacle: a sphere cast along
// the car's heading over the distance it needs to stop from its speed plus `stopGap`. At a
// standstill it holds the handbrake rather than the brake (which would back the car up). Two cars
// that see each other in their way (meeting at a crossing) do not both wait: the older one goes.
//
// Waypoints come from scene data, or from SetRoute (traffic): a loop needs two points at least. A
// missing entry (a gap) is an error naming its index and is left out; with fewer than two points
// left the car stays parked. With no waypoints at all it waits for SetRoute, parked, quietly.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "packages/vehicle/Limited.h"

namespace vehicle {

class CarController;

class CarAIDriver : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> waypoints;
    KmPerHour targetSpeed = 40;
    Metres reachRadius = 4;
    Metres stopGap = 3;                       // bumper to bumper, behind an obstacle
    Limited<0.0f, 1.0f> cornerSlowdown = 0.5f;  // speed kept in a right-angle corner: 1 - this
    int obstacleLayers = -1;
    bool driving = true;                      // false: it brakes to a stop and waits

    // The points it drives, after the gaps were left out.
    const std::vector<engine::Vector3>& route() const { return route_; }
    int currentWaypoint() const { return current_; }
    int lapsCompleted() const { return laps_; }
    // The obstacle ahead at the last step (metres from the bumper), or a negative value.
    float obstacleDistance() const { return obstacle_; }
    // Drives `points` (a loop) from point `next` on; fewer than two finite points park the car.
    void SetRoute(const std::vector<engine::Vector3>& points, int next);
    bool hasRoute() const { return ready_; }
    // Heads for the route point nearest ahead of the car (after a teleport, say).
    void PickNearestWaypoint();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    CarController* Car() const;
    float LookAhead(float speedMs);
    std::vector<engine::Vector3> route_;
    int current_ = 0;
    int laps_ = 0;
    float obstacle_ = -1;
    engine::ObjectRef blocker_;  // the car it waits for, if it is one
    bool ready_ = false;
};

}  // namespace vehicle
