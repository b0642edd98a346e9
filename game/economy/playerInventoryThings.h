#pragma once
// On the player character: what the shop's purchases change in play. The energy drink buttons
// (shown while any are owned, with their counts), the worn items that are bought and put on, and
// the boxing gloves while weapon 1 is equipped. The player bridge refreshes it when it re-applies
// weapons.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace character {
class HealthController;
}

class playerInventoryThings : public engine::Component {
public:
    static constexpr float kHealthLimit = 150;  // no drink at or above it
    static constexpr float kDrink1Health = 50, kDrink2Health = 100;

    // --- scene data ---------------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> ItemsArray;  // worn items, position = item index; may be empty
    engine::Ref<engine::GameObject> pGLove1, pGLove2;
    engine::Ref<engine::GameObject> drink1, drink2;  // gameplay buttons; child 1 holds the count text

    // --- lifecycle ----------------------------------------------------------------------------
    // The refresh; also run again by the player bridge.
    void Start() override;

    // --- operations ---------------------------------------------------------------------------
    void drinkIt(int32_t i);
    void refreshDrinks();

private:
    engine::Ref<character::HealthController> health_;
};
