/*
 * Adds its enemy to the current round's count on enable and takes it off that same round on
 * disable.
 */
#include "game/rounds/RoundEnemy.h"

#include "engine/core/type_builder.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

void RoundEnemy::Awake() { _manager = RoundManager::Instance(); }

void RoundEnemy::OnEnable() {
    RoundManager* manager = _manager.get();
    countedOn_ = manager ? manager->CurrentRound() : nullptr;
    if (countedOn_) countedOn_->RegisterEnemySpawned();
}

void RoundEnemy::OnDisable() {
    // The manager is tested first because countedOn_ points into its Rounds.
    if (_manager && countedOn_) countedOn_->RegisterEnemyKilled();
    countedOn_ = nullptr;
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::RoundEnemy, "RoundEnemy") {}
