/*
 * Orbits a target: AddLook turns the yaw and pitch, and Follow makes a camera position and
 * rotation of them. Follow eases a pivot toward the point above the target, then casts a sphere
 * from that point to the pivot and another from the pivot to the wanted camera place. The order
 * matters, because the second cast starts where the first found room.
 */
#include "packages/character/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/physics/physics.h"

HALLPASS_COMPONENT(character::ThirdPersonCamera, "ThirdPersonCamera") {
    using C = character::ThirdPersonCamera;
    type.Field("target", &C::target)
        .Field("height", &C::height)
        .Field("distance", &C::distance)
        .Field("rightOffset", &C::rightOffset)
        .Field("pitch", &C::pitch)
        .Field("minPitch", &C::minPitch)
        .Field("maxPitch", &C::maxPitch)
        .Field("sensitivity", &C::sensitivity)
        .Field("followDamping", &C::followDamping)
        .Field("clipRadius", &C::clipRadius)
        .Field("collisionLayers", &C::collisionLayers);
}

namespace character {

using engine::Vector3;

void ThirdPersonCamera::Start() {
    if (engine::Transform* t = target.get()) {
        const Vector3 f = t->forward();
        // Heading in degrees from +z toward +x, the same convention planarForward turns back into
        // a vector.
        yaw_ = std::atan2(f.x, f.z) * 57.29578f;
    }
}

void ThirdPersonCamera::AddLook(float x, float y) {
    // A NaN let through here would stay in the yaw, since each later turn adds to it.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    yaw_ = engine::Repeat(yaw_ + x * sensitivity, 360.0f);
    // Pitch is positive downward, so looking up subtracts: from 15, an input of 10 at sensitivity
    // 3 gives -15.
    pitch = std::clamp(float(pitch) - y * sensitivity, float(minPitch), float(maxPitch));
}

// Yaw 0 gives +z and yaw 90 gives +x; pitch is left out so that looking down does not shorten the
// vector.
Vector3 ThirdPersonCamera::planarForward() const {
    const float r = yaw_ * 0.0174533f;
    return {std::sin(r), 0, std::cos(r)};
}
Vector3 ThirdPersonCamera::planarRight() const {
    const float r = yaw_ * 0.0174533f;
    return {std::cos(r), 0, -std::sin(r)};
}

void ThirdPersonCamera::LateUpdate() { Follow(engine::Time::deltaTime()); }

void ThirdPersonCamera::Follow(float dt) {
    engine::Transform* t = target.get();
    if (!t) return;
    const Vector3 goal = t->position() + Vector3{0, float(height), 0};
    // The first placement jumps to the goal, so the camera does not glide in from the world
    // origin.
    if (!placed_ || followDamping <= 0) {
        pivot_ = goal;
        placed_ = true;
    } else {
        // The exponential makes the easing independent of the frame rate: at damping 12 and 1/60 s
        // it closes about 18% of the gap.
        pivot_ = glm::mix(pivot_, goal, 1.0f - std::exp(-float(followDamping) * std::max(0.0f, dt)));
    }
    // The head may lag behind a character walking past a corner: keep the pivot where the character
    // could see from, so the cast below starts outside every wall.
    Vector3 head = goal;
    engine::RaycastHit hit;
    const Vector3 lag = pivot_ - goal;
    if (glm::length(lag) > 1e-4f) {
        if (engine::Physics::SphereCast(goal, clipRadius, lag, hit, glm::length(lag), static_cast<uint32_t>(collisionLayers),
                                        engine::QueryTriggerInteraction::Ignore, &t->gameObject()))
            pivot_ = goal + glm::normalize(lag) * std::max(0.0f, hit.distance - 0.01f);
        head = pivot_;
    }
    const engine::Quaternion orbit = engine::FromEuler({float(pitch), yaw_, 0});
    const Vector3 back = orbit * Vector3{0, 0, -1};
    const Vector3 right = orbit * Vector3{1, 0, 0};
    Vector3 wanted = head + back * float(distance) + right * float(rightOffset);
    const Vector3 toWanted = wanted - head;
    const float reach = glm::length(toWanted);
    if (reach > 1e-4f &&
        engine::Physics::SphereCast(head, clipRadius, toWanted, hit, reach, static_cast<uint32_t>(collisionLayers),
                                    engine::QueryTriggerInteraction::Ignore, &t->gameObject()))
        wanted = head + toWanted / reach * std::max(0.0f, hit.distance - 0.01f);
    transform().SetPosition(wanted);
    // Aims at the head, so a shoulder offset turns the view slightly inward. With the camera on
    // the head there is no direction to look along, and the orbit's rotation serves.
    const Vector3 look = head - wanted;
    if (glm::length(look) > 1e-4f) transform().SetRotation(engine::LookRotation(look));
    else transform().SetRotation(orbit);
}

}  // namespace character
