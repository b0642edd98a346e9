#pragma once
// The compass of the HUD: a needle that shows which way its target faces (north up), turned each
// frame in LateUpdate.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace minimap {

class MiniMapCompass : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::RectTransform> needle;

    void SetTarget(engine::GameObject* t) { target = t ? &t->transform() : nullptr; }
    // The target's heading in degrees, clockwise from north (+z); 0 without a target.
    float heading() const;

    void LateUpdate() override;
};

}  // namespace minimap
