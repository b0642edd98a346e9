#pragma once
// Gameplay mode beginning: the gameplay controller activates the character stored as selected
// (the menu may have changed it since the scene loaded; then the new one takes the place of the
// one that stood ready), and the mode's one camera, minimap and
// health bar — scene data can name only one character for them — follow that one. Runs when
// enabled, and the following again at its first update, before any of them has followed anything.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace character {
class HealthBar;
class ThirdPersonCamera;
}  // namespace character
namespace minimap {
class MiniMap;
}  // namespace minimap

class selectedPlayerSpawn : public engine::Component {
public:
    std::vector<engine::Ref<character::ThirdPersonCamera>> cameras;
    std::vector<engine::Ref<minimap::MiniMap>> maps;
    std::vector<engine::Ref<character::HealthBar>> healthBars;

    void OnEnable() override;
    void Start() override;

    // Points every follower at the gameplay controller's current player; nothing without one.
    void Follow();

private:
    engine::Routine TakePlace(engine::Ref<engine::GameObject> player, engine::Vector3 position, engine::Quaternion rotation);
};
