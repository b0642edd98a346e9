#pragma once
// On a child of an enemy (its spawn effect, say): lets the parent enemy act.
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ai/EnemyAI.h"

namespace DeriveriDid {

class EnableParentMovement : public engine::Component {
public:
    void EnableMovement();

private:
    engine::Ref<EnemyAI> movement;  // the parent's, found on first use
};

}  // namespace DeriveriDid
