#pragma once
// The round-end trigger: a body tagged "Player" entering this object's 3D trigger volume reports
// the trigger reached to the current round (which ends WhenTriggered and WaitForTrigger rounds).
#include <cstddef>

#include "engine/core/component.h"

namespace RoundManager {

class TriggerRoundEnd : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace RoundManager
