/*
 * Turns a target's position and motion into a damped camera pose. Two values carry over between
 * frames, yaw_ and position_; LateUpdate passes the frame time to Follow, which eases both and
 * then writes the transform. The point shortened by the sphere cast goes to the transform alone
 * and not back into position_, so a wall does not disturb the damping. Clearing placed_ in
 * OnEnable makes the next Follow that has a target snap into place.
 */
#include "packages/vehicle/CarCamera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

HALLPASS_COMPONENT(vehicle::CarCamera, "CarCamera") {
    using C = vehicle::CarCamera;
    type.Field("target", &C::target)
        .Field("distance", &C::distance)
        .Field("height", &C::height)
        .Field("lookHeight", &C::lookHeight)
        .Field("followDamping", &C::followDamping)
        .Field("rotationDamping", &C::rotationDamping)
        .Field("clipRadius", &C::clipRadius)
        .Field("collisionLayers", &C::collisionLayers);
}

namespace vehicle {

using engine::Vector3;

namespace {
constexpr float kRadToDeg = 57.2957795f;
float YawOf(const Vector3& v) { return std::atan2(v.x, v.z) * kRadToDeg; }
// The shortest turn from `a` to `b`, in degrees.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of its dividend, so the result lies between -360 and 360 and one
    // correction is enough: from 350 to 10 gives -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

void CarCamera::OnEnable() { placed_ = false; }

void CarCamera::LateUpdate() { Follow(engine::Time::deltaTime()); }

void CarCamera::Follow(float dt, bool snap) {
    engine::Transform* t = target.get();
    if (!t) return;
    // A negative or non-finite time counts as 0, which makes both blend factors 0 and holds the
    // damped values still.
    dt = std::isfinite(dt) ? std::max(0.0f, dt) : 0.0f;
    // The heading: the way the car travels once it is going, else the way it faces.
    float heading = YawOf(t->forward());
    if (auto* rb = t->gameObject().GetComponent<engine::Rigidbody>()) {
        Vector3 v = rb->velocity;
        v.y = 0;
        if (glm::length(v) > 3 && glm::dot(v, t->forward()) > 0) heading = YawOf(v);
    }
    snap = snap || !placed_;
    // yaw_ is never wrapped, which is harmless because DeltaAngle reduces the difference. The
    // exponential keeps the easing independent of frame rate: with damping 3 and a 1/60 s frame it
    // covers about 4.9% of the turn.
    if (snap || rotationDamping <= 0) yaw_ = heading;
    else yaw_ += DeltaAngle(yaw_, heading) * (1.0f - std::exp(-float(rotationDamping) * dt));
    const float r = yaw_ / kRadToDeg;
    const Vector3 back{-std::sin(r), 0, -std::cos(r)};
    const Vector3 look = t->position() + Vector3{0, float(lookHeight), 0};
    Vector3 wanted = t->position() + back * float(distance) + Vector3{0, float(height), 0};
    if (snap || followDamping <= 0) position_ = wanted;
    else position_ = glm::mix(position_, wanted, 1.0f - std::exp(-float(followDamping) * dt));
    placed_ = true;
    // Nothing between the car and the camera.
    Vector3 placed = position_;
    const Vector3 toCamera = placed - look;
    const float reach = glm::length(toCamera);
    engine::RaycastHit hit;
    // Triggers and the target's own object are left out of the cast. The length test also protects
    // the division by reach below.
    if (reach > 1e-4f && engine::Physics::SphereCast(look, clipRadius, toCamera, hit, reach, uint32_t(collisionLayers),
                                                      engine::QueryTriggerInteraction::Ignore, &t->gameObject()))
        placed = look + toCamera / reach * std::max(0.0f, hit.distance - 0.01f);
    transform().SetPosition(placed);
    const Vector3 view = look - placed;
    if (glm::length(view) > 1e-4f) transform().SetRotation(engine::LookRotation(view));
}

}  // namespace vehicle
