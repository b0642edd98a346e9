/*
 * Turns a goal position into presses on four on-screen buttons, one decision per call. Toward,
 * Through and Stop are the ways in; the first two go through Steer, which compares heading and
 * speed with what is wanted, and every press or lift passes through Hold. Fingers stay down
 * between calls, so a caller keeps calling each frame and ends with Stop or Lift.
 */
#include "app/drive.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "packages/vehicle/CarController.h"

namespace hallpass::app {

namespace {
// Indexed by Finger, so the order must match that enum; the pointer ids follow it too, from 21 for
// Gas to 24 for Right.
constexpr const char* kButtons[] = {"Gas", "Brake", "Left", "Right"};
constexpr int kFirstFinger = 21;  // clear of the ids the on-foot thumbs use
constexpr float kRadToDeg = 57.2957795f;

float Speed(const engine::GameObject& car) {
    // A car without a controller counts as standing still.
    const auto* c = car.GetComponent<vehicle::CarController>();
    return c ? c->speed() : 0.0f;
}
}  // namespace

void CarThumbs::Hold(Finger f, bool down) {
    // Sends an event only on a change, so callers can repeat their wish every frame. If the button
    // is not found, held_ stays as it was and the next call tries again.
    if (held_[f] == down) return;
    engine::GameObject* button = engine::World::Current().ObjectAtPath(panel_ + "/" + kButtons[f]);
    auto* rt = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    const engine::Vector2 at = rt->screenRect().center();
    if (down) engine::PointerEvents::Down(kFirstFinger + f, at);
    else engine::PointerEvents::Up(kFirstFinger + f, at);
    held_[f] = down;
}

void CarThumbs::Lift() {
    for (int f = 0; f < kCount; ++f) Hold(Finger(f), false);
}

void CarThumbs::Steer(const engine::GameObject& car, const engine::Vector3& goal, bool slowDown) {
    engine::Vector3 to = goal - car.transform().position();
    engine::Vector3 ahead = car.transform().forward();
    to.y = ahead.y = 0;
    // Signed heading error in degrees, in the ground plane. Facing (0, 0, 1) with the goal toward
    // (1, 0, 0), atan2(1, 0) gives 90, to the right. A zero-length vector cannot be normalized, so
    // the angle then stays 0.
    float angle = 0;
    if (glm::length(to) > 1e-3f && glm::length(ahead) > 1e-3f) {
        to = glm::normalize(to);
        ahead = glm::normalize(ahead);
        // Positive: the goal lies to the right (seen from above, y up).
        angle = std::atan2(ahead.z * to.x - ahead.x * to.z, glm::dot(ahead, to)) * kRadToDeg;
    }
    const float speed = Speed(car);
    const float dt = engine::Time::deltaTime();
    if (backing_ > 0) {
        // In reverse the wheel turns the nose the other way.
        backing_ -= dt;
        Hold(kGas, false);
        Hold(kBrake, true);
        Hold(kLeft, angle > 5);
        Hold(kRight, angle < -5);
        return;
    }
    engine::Vector3 gap = goal - car.transform().position();
    gap.y = 0;
    // For a goal at 170 degrees, rear is 170 - 180 = -10, so Left is held while reversing.
    if (std::abs(angle) > 120 && glm::length(gap) < 20) {
        // A goal close behind: backed into, the body turning toward it.
        const float rear = angle > 0 ? angle - 180 : angle + 180;
        Hold(kGas, false);
        Hold(kBrake, speed > -12);
        Hold(kLeft, rear < -5);
        Hold(kRight, rear > 5);
        stuck_ = waited_ = 0;
        return;
    }
    Hold(kRight, angle > 5);
    Hold(kLeft, angle < -5);
    // With a cruise of 35, slowing down asks for 17.5 and a sharp turn for 14.
    float wanted = slowDown ? cruise_ * 0.5f : std::abs(angle) > 45 ? cruise_ * 0.4f : cruise_;
    if (Blocked(car, speed)) {
        waited_ += dt;
        if (waited_ < 2) wanted = 0;
        else wanted = std::min(wanted, 8.0f);
    } else {
        waited_ = 0;
    }
    // Reads the gas state left by the previous call, so this must stay ahead of Hold(kGas) below.
    if (held_[kGas] && std::abs(speed) < 2) stuck_ += dt;
    else stuck_ = 0;
    if (stuck_ > 1.5f) {
        stuck_ = 0;
        backing_ = 1.5f;
    }
    // The 8 km/h band keeps the pedals from alternating: at a wanted 35, gas below 35, brake above
    // 43, neither between.
    Hold(kGas, speed < wanted);
    Hold(kBrake, speed > wanted + 8 || (wanted == 0 && speed > 1));
}

bool CarThumbs::Blocked(const engine::GameObject& car, float speedKmh) const {
    if (!obstacles_) return false;
    const engine::Transform& t = car.transform();
    // Converts km/h to m/s: 36 km/h is 10 m/s, for a reach of 100 / 10 + 5 = 15 m.
    const float v = std::max(0.0f, speedKmh) / 3.6f;
    // The way it needs to stop, and a car's length to spare.
    const float reach = v * v / 10 + 5;
    engine::RaycastHit hit;
    return engine::Physics::SphereCast(t.position() + t.forward() * 1.5f, 1.0f, t.forward(), hit, reach, obstacles_,
                                       engine::QueryTriggerInteraction::Ignore, &car);
}

bool CarThumbs::Toward(const engine::GameObject& car, const engine::Vector3& goal, float radius) {
    engine::Vector3 to = goal - car.transform().position();
    to.y = 0;
    if (glm::length(to) <= radius) return Stop(car);
    Steer(car, goal, glm::length(to) < radius + 8);
    return false;
}

void CarThumbs::Through(const engine::GameObject& car, const engine::Vector3& goal) { Steer(car, goal, false); }

bool CarThumbs::Stop(const engine::GameObject& car) {
    Hold(kGas, false);
    Hold(kLeft, false);
    Hold(kRight, false);
    const bool stopped = std::abs(Speed(car)) < 1;
    Hold(kBrake, !stopped);
    if (stopped) Lift();
    return stopped;
}

}  // namespace hallpass::app
