#pragma once
// A car door: a child of the car hinged at its own origin, swinging `openAngle` degrees about its
// local up axis over `duration` seconds when opened, and back when closed. Open and Close are
// operations by name, so animation events and buttons can call them; each finished swing calls
// `onOpened` or `onClosed` once. Asking for the state it is already in (or swinging to) does
// nothing, so an event that arrives twice swings the door once.
#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/math.h"
#include "packages/vehicle/Limited.h"

namespace vehicle {

class CarDoor : public engine::Component {
public:
    Limited<-180.0f, 180.0f> openAngle = 70;  // positive swings the door's far edge outward on the left
    Limited<0.0f, 10.0f> duration = 0.6f;
    engine::EventList onOpened;
    engine::EventList onClosed;

    void Open();
    void Close();
    bool isOpen() const { return goal_ >= 1; }    // open or opening
    float openness() const { return amount_; }    // 0 closed .. 1 open

    void Awake() override;
    void Update() override;

private:
    void Apply();
    engine::Quaternion closed_{1, 0, 0, 0};
    float amount_ = 0, goal_ = 0;
};

}  // namespace vehicle
