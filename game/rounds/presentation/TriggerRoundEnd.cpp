/*
 * Passes a player's entry into the trigger volume on to the current round, and does nothing when
 * there is no manager or no round.
 */
#include "game/rounds/presentation/TriggerRoundEnd.h"

#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

void TriggerRoundEnd::OnTriggerEnter(engine::Collider& other) {
    // Other bodies, such as props, can cross the volume without affecting the round.
    if (!other.CompareTag("Player")) return;
    if (RoundManager* manager = RoundManager::Instance())
        if (Round* round = manager->CurrentRound()) round->TriggerRoundEnd();
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::TriggerRoundEnd, "TriggerRoundEnd") {}
