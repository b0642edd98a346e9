#pragma once
// Starts the round sequence when the scene begins.
#include <cstddef>
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/rounds/Environment.h"

namespace RoundManager {

class Director : public engine::Component {
public:
    engine::Ref<Environment> EnvironmentGenerator;

    // Lays the floor first when it is not laid yet (the first round may place objects at once),
    // then begins the rounds.
    void Start() override;
};

}  // namespace RoundManager
