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
    engine::Transform& self = transform();
    const engine::Vector3 position = self.position();
    const engine::Vector3 delta = target->position() - position;
    const float distance = glm::length(delta);
    if (distance <= AttackDistance) {
        if (anim) anim->SetBool(attackHash, true);
        return;
    }
    if (anim) anim->SetBool(attackHash, false);
    const engine::Vector3 d = delta * (1.0f / distance);  // glm::normalize, its square root already taken
    // Walking straight at the target its direction changes only by rounding from frame to frame:
    // the facing is rebuilt (atan2 and a quaternion) only when the heading turned by more than
    // kSameHeading radians, and handed to the transform only when the enemy does not face it yet
    // (something else turned it), so a walker's rotation stays the same value and the physics
    // world, seeing it unchanged, keeps its body's angle.
    constexpr float kSameHeading = 1e-6f;
    const float turn = d.x * heading_.y - d.y * heading_.x;
    if (!(std::abs(turn) < kSameHeading && d.x * heading_.x + d.y * heading_.y > 0)) {
        heading_ = d;
        facing_ = engine::AngleAxis(std::atan2(d.y, d.x) * 57.29578f, {0, 0, 1});
    }
    if (self.rotation() != facing_) {
        self.SetRotation(facing_);
        facing_ = self.rotation();  // as the transform keeps it, so the test above holds next frame
    }
    self.SetPosition(position + d * MoveSpeed * engine::Time::deltaTime());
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
