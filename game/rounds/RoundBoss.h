#pragma once
// Marker on the boss template: announces the boss when it is enabled and reports it killed to
// the current round when it is disabled.
#include <cstddef>
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace RoundManager {

class RoundManager;

class RoundBoss : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<RoundManager> _manager;
};

}  // namespace RoundManager
