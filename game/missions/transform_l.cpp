/*
 * Looks up the player's head bone once at start and turns this object toward it on every update.
 */
#include "game/missions/transform_l.h"

#include "engine/animation/animator.h"
#include "engine/core/type_builder.h"
#include "game/missions/gameplayLinks.h"

HALLPASS_COMPONENT(transform_l, "transform_l") {
    type.Field("target_", &transform_l::target_).Field("head", &transform_l::head);
}

void transform_l::Start() {
    if (engine::GameObject* player = gameplay_links::ControllerPlayer()) target_ = &player->transform();
    // Any step of this lookup can come up empty, and head then keeps the value it already had.
    if (engine::Transform* t = target_.get())
        if (auto* animator = t->gameObject().GetComponentInChildren<engine::Animator>())
            if (engine::Transform* bone = animator->GetBoneTransform(engine::HumanBodyBones::Head)) head = bone;
}

void transform_l::Update() {
    if (engine::Transform* h = head.get()) transform().LookAt(h->position());
}
