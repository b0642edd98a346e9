/*
 * Projects the ground offset from mover to target onto the camera's directions and writes it to
 * two input axes, keeping no state, so a caller giving up before arrival must call ReleaseStick
 * itself.
 */
#include "app/steer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace hallpass::app {

using engine::Vector3;

bool SteerStick(const engine::GameObject& mover, const engine::GameObject& target, float radius, const StickAxes& axes) {
    Vector3 to = target.transform().position() - mover.transform().position();
    to.y = 0;
    const float distance = glm::length(to);
    // The tiny bound keeps the division by distance below away from zero when radius is 0.
    if (distance <= radius || distance < 1e-4f) {
        ReleaseStick(axes);
        return true;
    }
    // The stick's up is the camera's forward on the ground.
    Vector3 forward{0, 0, 1}, right{1, 0, 0};
    if (const engine::Camera* cam = engine::Camera::main()) {
        const Vector3 f = cam->transform().forward();
        if (std::abs(f.x) + std::abs(f.z) > 1e-4f) {
            forward = glm::normalize(Vector3{f.x, 0, f.z});
            right = {forward.z, 0, -forward.x};
        }
    }
    // Unit length: an offset of (3, 0, 4) under the default directions sets 0.6 and 0.8.
    const Vector3 d = to / distance;
    engine::Input::SetAxis(axes.horizontal, glm::dot(d, right));
    engine::Input::SetAxis(axes.vertical, glm::dot(d, forward));
    return false;
}

void ReleaseStick(const StickAxes& axes) {
    engine::Input::SetAxis(axes.horizontal, 0);
    engine::Input::SetAxis(axes.vertical, 0);
}

}  // namespace hallpass::app
