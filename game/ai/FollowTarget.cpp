/*
 * Each Update copies the target's x and y and subtracts zDistance from its z: a target at z 0 with
 * the default 5 gives z -5.
 */
#include "game/ai/FollowTarget.h"

#include "engine/core/type_builder.h"

namespace DeriveriDid {

void FollowTarget::Update() {
    engine::Transform* target = Target.get();
    // Without a target the object stays where it is.
    if (!target) return;
    const engine::Vector3 p = target->position();
    transform().SetPosition({p.x, p.y, p.z - zDistance});
}

}  // namespace DeriveriDid

HALLPASS_COMPONENT(DeriveriDid::FollowTarget, "FollowTarget") {
    type.Field("Target", &DeriveriDid::FollowTarget::Target)
        .Field("zDistance", DeriveriDid::FollowTargetFields::ZDistance());
}
