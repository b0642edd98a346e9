#pragma once
// A thumb on the on-screen stick: pushes the stick's two axes fully toward a target, as the player
// sees it from the main camera, until the steered object is within a radius of it. Used by scripted
// input ("steer") and the demo; it only writes the stick's axes.
#include <string>

namespace engine {
class GameObject;
}

namespace hallpass::app {

struct StickAxes {
    std::string horizontal = "Horizontal";
    std::string vertical = "Vertical";
};

// One frame of steering `mover` toward `target`; true (and the stick let go) once within `radius`.
bool SteerStick(const engine::GameObject& mover, const engine::GameObject& target, float radius,
                const StickAxes& axes = {});
// Lets the stick go.
void ReleaseStick(const StickAxes& axes = {});

}  // namespace hallpass::app
