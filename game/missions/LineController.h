#pragma once
// Draws a line through a list of transforms with the object's line renderer, following them as
// they move.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class LineRenderer;
}

class LineController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> points;

    void Awake() override;
    // The renderer gets one position per point; the list is kept.
    void SetUpLine(const std::vector<engine::Ref<engine::Transform>>& newPoints);
    // Copies each point's current world position into the renderer, in list order.
    void Update() override;

private:
    engine::Ref<engine::LineRenderer> lr_;
};
