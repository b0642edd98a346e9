#include "game/ai/EnemyAI.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace DeriveriDid {

void EnemyAI::Awake() {
    animator = GetComponent<engine::Animator>();
    attackHash = engine::Animator::StringToHash("attacking");
    canMove = false;
    engine::GameObject* target = engine::GameObject::FindWithTag("Turret");
    _currentTarget = target ? &target->transform() : nullptr;
    if (!target) {
        // Every enemy of a wave would say the same; once per world is enough to explain it.
        static const engine::World* told = nullptr;
        if (told != &engine::World::Current()) {
            told = &engine::World::Current();
            engine::Log::Warning("EnemyAI " + transform().Path() + ": no object tagged \"Turret\"; the enemies stand still");
        }
    }
}

void EnemyAI::Update() {
    engine::Animator* anim = animator.get();
    engine::Transform* target = _currentTarget.get();
    if (!canMove || !target) {
        if (anim) anim->SetBool(attackHash, false);
        return;
    }
    const engine::Vector3 delta = target->position() - transform().position();
    if (glm::length(delta) <= AttackDistance) {
        if (anim) anim->SetBool(attackHash, true);
        return;
    }
    if (anim) anim->SetBool(attackHash, false);
    const engine::Vector3 d = glm::normalize(delta);
    // Walking straight at the target the heading rarely changes: its rotation is kept.
    if (d.x != heading_.x || d.y != heading_.y) {
        heading_ = d;
        headingRotation_ = engine::AngleAxis(std::atan2(d.y, d.x) * 57.29578f, {0, 0, 1});
    }
    transform().SetRotation(headingRotation_);
    transform().Translate(d * MoveSpeed * engine::Time::deltaTime(), true);
}

}  // namespace DeriveriDid

HALLPASS_COMPONENT(DeriveriDid::EnemyAI, "EnemyAI") {
    using DeriveriDid::EnemyAI;
    type.Field("MoveSpeed", &EnemyAI::MoveSpeed)
        .Field("SightRadius", &EnemyAI::SightRadius)
        .Field("AttackDistance", &EnemyAI::AttackDistance)
        .Op("SpawnComplete", &EnemyAI::SpawnComplete)
        .Op("CanMove", &EnemyAI::CanMove);
}
