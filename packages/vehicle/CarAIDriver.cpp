#include "packages/vehicle/CarAIDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "packages/vehicle/CarController.h"

HALLPASS_COMPONENT(vehicle::CarAIDriver, "CarAIDriver") {
    using D = vehicle::CarAIDriver;
    type.Field("waypoints", &D::waypoints)
        .Field("targetSpeed", &D::targetSpeed)
        .Field("reachRadius", &D::reachRadius)
        .Field("stopGap", &D::stopGap)
        .Field("cornerSlowdown", &D::cornerSlowdown)
        .Field("obstacleLayers", &D::obstacleLayers)
        .Field("driving", &D::driving);
}

namespace vehicle {

using engine::Vector3;

namespace {
constexpr float kRadToDeg = 57.2957795f;
constexpr float kBraking = 5.0f;  // m/s^2 it plans to stop with, below the brakes' best
float Planar(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
}  // namespace

CarController* CarAIDriver::Car() const { return GetComponent<CarController>(); }

void CarAIDriver::Awake() {
    const std::string where = "CarAIDriver on '" + transform().Path() + "'";
    route_.clear();
    if (!Car()) {
        engine::Log::Error(where + ": no CarController on the object");
        return;
    }
    // No waypoints at all: a car waiting for SetRoute (traffic gives its cars their loops).
    if (waypoints.empty()) return;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (engine::Transform* t = waypoints[i].get()) route_.push_back(t->position());
        else engine::Log::Error(where + ": waypoint " + std::to_string(i) + " is missing; it is left out");
    }
    if (route_.size() < 2) {
        engine::Log::Error(where + ": a loop needs two waypoints at least, it has " + std::to_string(route_.size()) +
                           "; the car stays parked");
        route_.clear();
        return;
    }
    ready_ = true;
}

void CarAIDriver::SetRoute(const std::vector<Vector3>& points, int next) {
    route_.clear();
    ready_ = false;
    for (const Vector3& p : points)
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) route_.push_back(p);
    if (route_.size() < 2 || !Car()) {
        route_.clear();
        return;
    }
    ready_ = true;
    current_ = next >= 0 && next < int(route_.size()) ? next : 0;
    laps_ = 0;
}

void CarAIDriver::OnEnable() {
    if (CarController* car = Car()) car->externalInput = true;
    if (ready_) PickNearestWaypoint();
}

void CarAIDriver::PickNearestWaypoint() {
    if (route_.empty()) return;
    const Vector3 p = transform().position(), f = transform().forward();
    float best = 1e30f;
    for (int i = 0; i < int(route_.size()); ++i) {
        const Vector3 d = route_[i] - p;
        // Points behind count as much farther: a car goes on the way it faces.
        const float cost = Planar(d) + (d.x * f.x + d.z * f.z < 0 ? 1000.0f : 0.0f);
        if (cost < best) {
            best = cost;
            current_ = i;
        }
    }
}

float CarAIDriver::LookAhead(float speedMs) {
    const float need = speedMs * speedMs / (2 * kBraking) + stopGap + 2.0f;
    engine::Transform& t = transform();
    // From the front bumper: the half length of the car's own box, or 2 m without one.
    float half = 2.0f;
    if (auto* box = GetComponent<engine::BoxCollider>()) half = box->size.z * 0.5f + box->center.z;
    // Level and clear of the road, so a nose dive under braking does not sweep the asphalt.
    Vector3 ahead = t.forward();
    ahead.y = 0;
    if (glm::length(ahead) < 1e-3f) return -1;
    ahead = glm::normalize(ahead);
    const float radius = 0.5f;
    const Vector3 from = t.position() + ahead * (half - radius) + Vector3{0, 0.2f, 0};
    engine::RaycastHit hit;
    blocker_ = {};
    if (!engine::Physics::SphereCast(from, radius, ahead, hit, need + radius, uint32_t(obstacleLayers),
                                     engine::QueryTriggerInteraction::Ignore, &gameObject()))
        return -1;
    // Only what stands in the lane: the floor and the road's kerbs are not obstacles.
    if (hit.normal.y > 0.7f) return -1;
    // Two cars that each wait for the other (at a crossing) would wait for ever: the one made
    // first goes, the other keeps waiting for it.
    engine::Rigidbody* other = hit.rigidbody();
    if (other) {
        blocker_ = engine::ObjectRef(&other->gameObject());
        if (auto* driver = other->gameObject().GetComponent<CarAIDriver>();
            driver && driver->blocker_.get() == &gameObject() && gameObject().slot().index < other->gameObject().slot().index)
            return -1;
    }
    return std::max(0.0f, hit.distance - radius);
}

void CarAIDriver::FixedUpdate() {
    CarController* car = Car();
    if (!car) return;
    car->externalInput = true;
    DriverInput in;
    const float kmh = car->speed();
    if (!ready_ || !driving) {
        in.handbrake = std::abs(kmh) < 2;
        in.brake = in.handbrake ? 0.0f : 1.0f;
        car->SetInput(in);
        return;
    }
    engine::Transform& t = transform();
    if (Planar(route_[current_] - t.position()) < reachRadius) {
        current_ = (current_ + 1) % int(route_.size());
        if (current_ == 0) ++laps_;
    }
    const Vector3 local = t.InverseTransformPoint(route_[current_]);
    const float angle = std::atan2(local.x, local.z) * kRadToDeg;
    const float limit = std::max(1.0f, car->SteerLimitAt(kmh));
    in.steer = std::clamp(angle / limit, -1.0f, 1.0f);
    float wanted = targetSpeed * (1.0f - cornerSlowdown * engine::Clamp01(std::abs(angle) / 90.0f));
    obstacle_ = LookAhead(std::max(0.0f, kmh / 3.6f));
    if (obstacle_ >= 0) {
        // Slow to what still stops in the room left, nothing within the gap.
        const float room = std::max(0.0f, obstacle_ - stopGap);
        wanted = std::min(wanted, std::sqrt(2 * kBraking * room) * 3.6f);
    }
    const float error = wanted - kmh;
    if (wanted < 1 && kmh < 2) {
        in.handbrake = true;
    } else if (error > 0) {
        in.gas = std::clamp(error / 10.0f, 0.0f, 1.0f);
    } else if (error < -2) {
        in.brake = std::clamp(-error / 10.0f, 0.0f, 1.0f);
    }
    car->SetInput(in);
}

}  // namespace vehicle
