#include "game/rounds/RoundEnemy.h"

#include "engine/core/type_builder.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

void RoundEnemy::Awake() { _manager = RoundManager::Instance(); }

void RoundEnemy::OnEnable() {
    if (RoundManager* manager = _manager.get())
        if (Round* round = manager->CurrentRound()) round->RegisterEnemySpawned();
}

void RoundEnemy::OnDisable() {
    if (RoundManager* manager = _manager.get())
        if (Round* round = manager->CurrentRound()) round->RegisterEnemyKilled();
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::RoundEnemy, "RoundEnemy") {}
