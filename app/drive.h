#pragma once
// A player's thumbs on a car's on-screen controls: each frame gas held (eased off in sharp
// turns), left or right held while the goal lies off to that side, and the brake once the car is
// within reach of the goal. Fingers go down and up through the UI hit test, as a player's do, on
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
    explicit CarThumbs(std::string panel, float cruiseKmh = 35) : panel_(std::move(panel)), cruise_(cruiseKmh) {}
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

    std::string panel_;
    float cruise_;
    bool held_[kCount] = {};
};

}  // namespace hallpass::app
