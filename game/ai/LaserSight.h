#pragma once
// A laser line along the object's up axis that stops at the first obstacle on any layer but
// "Default" (2D ray), or at Range.
#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class LineRenderer;
}

namespace DeriveriDid {

class LaserSight : public engine::Component {
public:
    float Range = 5;

    void Awake() override;
    void Update() override;

private:
    uint32_t mask = 0;
    engine::Ref<engine::LineRenderer> lineRenderer;
};

}  // namespace DeriveriDid
