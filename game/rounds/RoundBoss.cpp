/*
 * Announces a boss on the round event bus when its object is enabled and tells the manager's
 * current round it was killed when disabled; Awake fetches the manager both steps rely on.
 */
#include "game/rounds/RoundBoss.h"

#include "engine/core/type_builder.h"
#include "game/rounds/Events/BossSpawnedEvent.h"
#include "game/rounds/Events/RoundEvents.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

void RoundBoss::Awake() { _manager = RoundManager::Instance(); }

void RoundBoss::OnEnable() {
    RoundManager* manager = _manager.get();
    Events::RoundEvents::Instance().Raise(
        Events::BossSpawnedEvent(manager ? manager->CurrentRound() : nullptr, engine::ObjectRef(&gameObject())));
}

void RoundBoss::OnDisable() {
    // The round is looked up now, not remembered from OnEnable, so the kill goes to whichever
    // round is current.
    if (RoundManager* manager = _manager.get())
        if (Round* round = manager->CurrentRound()) round->BossKilled();
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::RoundBoss, "RoundBoss") {}
