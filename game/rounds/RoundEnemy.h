#pragma once
// Marker on enemy templates: counts the enemy on the current round while it is enabled.
#include <cstddef>
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace RoundManager {

class RoundManager;

class RoundEnemy : public engine::Component {
public:
    void Awake() override;
    // Counted on, and off, whatever round is the manager's current one at that moment.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<RoundManager> _manager;
};

}  // namespace RoundManager
