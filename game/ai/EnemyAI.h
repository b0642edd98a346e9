#pragma once
// An arena enemy's walk: once its spawn is reported complete it walks straight at the defended
// object (the one tagged "Turret", looked up once at creation), facing where it goes, and plays
// its attack animation instead once it is within AttackDistance.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace DeriveriDid {

class EnemyAI : public engine::Component {
public:
    float MoveSpeed = 0;        // world units per second
    float SightRadius = 5;      // kept for scene data
    float AttackDistance = 0.5f;

    void CanMove(bool can) { canMove = can; }
    // Lets the enemy act (called by its spawn animation).
    void SpawnComplete() { canMove = true; }

    void Awake() override;
    void Update() override;

protected:
    engine::Ref<engine::Transform> _currentTarget;
    bool canMove = false;
    engine::Ref<engine::Animator> animator;
    int attackHash = 0;

private:
    engine::Vector3 heading_{0, 0, 0};  // the walking direction the facing was built for
    engine::Quaternion facing_{1, 0, 0, 0};
};

}  // namespace DeriveriDid
