#pragma once
// A character's health on the screen: a filled image at the share of health left, and a text
// with the numbers, kept up each frame in LateUpdate.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace character {

class HealthController;

class HealthBar : public engine::Component {
public:
    engine::Ref<HealthController> health;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> label;  // "HP 140 / 200" (optional)

    void LateUpdate() override;
};

}  // namespace character
