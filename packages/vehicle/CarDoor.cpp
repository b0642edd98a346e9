/*
 * Animates a hinge between two poses. Open and Close only set goal_; Update moves amount_ toward
 * it, Apply turns that into a rotation from the pose saved in Awake, and the matching event fires
 * on arrival.
 */
#include "packages/vehicle/CarDoor.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(vehicle::CarDoor, "CarDoor") {
    using D = vehicle::CarDoor;
    type.Field("openAngle", &D::openAngle)
        .Field("duration", &D::duration)
        .Field("onOpened", &D::onOpened)
        .Field("onClosed", &D::onClosed)
        .Op("Open", &D::Open)
        .Op("Close", &D::Close);
}

namespace vehicle {

void CarDoor::Awake() { closed_ = transform().localRotation(); }

void CarDoor::Open() { goal_ = 1; }
void CarDoor::Close() { goal_ = 0; }

void CarDoor::Update() {
    if (amount_ == goal_) return;
    // A duration of 0 finishes in one update.
    const float step = duration > 0 ? engine::Time::deltaTime() / duration : 1.0f;
    amount_ = engine::MoveTowards(amount_, goal_, std::max(0.0f, step));
    Apply();
    if (amount_ == goal_) (goal_ >= 1 ? onOpened : onClosed).Invoke();
}

void CarDoor::Apply() {
    // Eased at both ends, as a door swings.
    const float s = amount_ * amount_ * (3 - 2 * amount_);
    // With 70 degrees, an amount of 0.25 eases to 0.156, about 11 degrees.
    transform().SetLocalRotation(closed_ * engine::AngleAxis(-float(openAngle) * s, {0, 1, 0}));
}

}  // namespace vehicle
