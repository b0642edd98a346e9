#pragma once
// A player's thumbs on a car's on-screen controls: each frame gas held (eased off in sharp
// turns), left or right held while the goal lies off to that side, the brake for whatever stands
// in the way ahead (a car, a walker: anything on `obstacleLayers`) and once the car is within
// reach of the goal. Kept waiting more than two seconds, the player creeps on (the cars of the
// traffic give way to it); held fast against something with the gas down, it backs away for a
// moment, turning the nose toward the goal, and tries again. A goal close behind the car is
// backed into. Fingers go down and up through the UI hit test, as a player's do, on
// the buttons "Gas", "Brake", "Left" and "Right" under the controls' panel. Used by flow tests and
// the demo.
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace hallpass::app {

class CarThumbs {
public:
    // `panel`: path of the panel holding the buttons ("Vehicle Controls/Panel").
    explicit CarThumbs(std::string panel, float cruiseKmh = 35, unsigned obstacleLayers = 0)
        : panel_(std::move(panel)), cruise_(cruiseKmh), obstacles_(obstacleLayers) {}
    ~CarThumbs() { Lift(); }
    CarThumbs(const CarThumbs&) = delete;
    CarThumbs& operator=(const CarThumbs&) = delete;

    // One frame of driving `car` toward `goal`; true once it is within `radius` of it and all but
    // stopped (the fingers are lifted then).
    bool Toward(const engine::GameObject& car, const engine::Vector3& goal, float radius);
    // Drives on toward `goal` without stopping there (through a trigger, say).
    void Through(const engine::GameObject& car, const engine::Vector3& goal);
    // One frame on the brake alone; true once the car has stopped (fingers lifted then).
    bool Stop(const engine::GameObject& car);
    void Lift();

private:
    enum Finger { kGas, kBrake, kLeft, kRight, kCount };
    void Hold(Finger f, bool down);
    void Steer(const engine::GameObject& car, const engine::Vector3& goal, bool slowDown);
    bool Blocked(const engine::GameObject& car, float speedKmh) const;

    std::string panel_;
    float cruise_;
    unsigned obstacles_;
    float waited_ = 0;   // seconds stood behind an obstacle
    float stuck_ = 0;    // seconds with the gas down and the car not moving
    float backing_ = 0;  // seconds of backing away left
    bool held_[kCount] = {};
};

}  // namespace hallpass::app
