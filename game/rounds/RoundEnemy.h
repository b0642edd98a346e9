#pragma once
// Marker on enemy templates: counts the enemy on the current round while it is enabled. It is
// counted off the round it was counted on, so an enemy outliving its round (killed in the next
// one, or cleared as the rounds switch) never takes the next round's count below zero, where an
// EnemiesKilled round, which waits for exactly 0, would never end.
#include <cstddef>
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace RoundManager {

class RoundManager;
class Round;

class RoundEnemy : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<RoundManager> _manager;
    Round* countedOn_ = nullptr;  // a record of the manager's Rounds, valid while the manager lives
};

}  // namespace RoundManager
