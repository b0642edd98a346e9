/*
 * Looks up the animator at start, then steers the right hand during the animator's IK callback.
 */
#include "game/missions/player_triggers1.h"

#include "engine/animation/animator.h"
#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(player_triggers1, "player_triggers1") {
    type.Field("animator", &player_triggers1::animator)
        .Field("rightHandObj", &player_triggers1::rightHandObj)
        .Field("actNow", &player_triggers1::actNow);
}

void player_triggers1::Start() { animator = GetComponent<engine::Animator>(); }

void player_triggers1::OnAnimatorIK(int) {
    engine::Animator* a = animator.get();
    engine::Transform* hand = rightHandObj.get();
    if (!actNow || !a || !hand) return;
    // Weight 1 puts the hand fully on the target instead of blending with the animation; position
    // and rotation each have their own weight.
    a->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, 1);
    a->SetIKRotationWeight(engine::AvatarIKGoal::RightHand, 1);
    a->SetIKPosition(engine::AvatarIKGoal::RightHand, hand->position());
    a->SetIKRotation(engine::AvatarIKGoal::RightHand, hand->rotation());
}
