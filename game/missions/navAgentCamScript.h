#pragma once
// A camera that drives along the navigation mesh to `dest` while zooming in: each physics step the
// field of view of the camera on its first child moves from 100 toward 35 degrees (500 steps).
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class NavMeshAgent;
}  // namespace engine

class navAgentCamScript : public engine::Component {
public:
    engine::Ref<engine::Transform> dest;
    float lerpValue = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<engine::Camera> cam_;
};
