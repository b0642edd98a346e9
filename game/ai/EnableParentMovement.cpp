/*
 * Finds the parent's EnemyAI when the op first needs it, keeps the reference and switches movement
 * on through CanMove.
 */
#include "game/ai/EnableParentMovement.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace DeriveriDid {

void EnableParentMovement::EnableMovement() {
    if (!movement) {
        engine::Transform* parent = transform().parent();
        movement = parent ? parent->gameObject().GetComponent<EnemyAI>() : nullptr;
    }
    // The reference is empty both without a parent and without the component; a later call
    // searches again.
    if (EnemyAI* ai = movement.get()) ai->CanMove(true);
    else engine::Log::Warning("EnableParentMovement " + transform().Path() + ": the parent has no EnemyAI");
}

}  // namespace DeriveriDid

HALLPASS_COMPONENT(DeriveriDid::EnableParentMovement, "EnableParentMovement") {
    type.Op("EnableMovement", &DeriveriDid::EnableParentMovement::EnableMovement);
}
