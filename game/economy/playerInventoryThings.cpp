/*
 * Brings the player character in line with the saved purchases. Start caches the health controller
 * and then sets the drink buttons, worn items and gloves from the preferences; it can be repeated,
 * as it only reads them. drinkIt is the one place that changes saved state, and it needs the
 * controller found by Start.
 */
#include "game/economy/playerInventoryThings.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/ui/text.h"
#include "game/core/playerPrefz.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "packages/character/HealthController.h"

HALLPASS_COMPONENT(playerInventoryThings, "playerInventoryThings") {
    type.Field("ItemsArray", &playerInventoryThings::ItemsArray)
        .Field("pGLove1", &playerInventoryThings::pGLove1)
        .Field("pGLove2", &playerInventoryThings::pGLove2)
        .Field("drink1", &playerInventoryThings::drink1)
        .Field("drink2", &playerInventoryThings::drink2)
        .Op("drinkIt", &playerInventoryThings::drinkIt)
        .Op("refreshDrinks", &playerInventoryThings::refreshDrinks);
}

void playerInventoryThings::Start() {
    health_ = gameObject().GetComponent<character::HealthController>();
    refreshDrinks();
    for (size_t i = 0; i < ItemsArray.size(); ++i) {
        auto* item = ItemsArray[i].get();
        if (!item) continue;
        const int32_t number = static_cast<int32_t>(i) + 1;
        // Position 0 is item number 1. An item shows only when it is both unlocked and put on.
        item->SetActive(playerPrefz::itemIsUnlocked(number) && playerPrefz::getThisItem(number) > 0);
    }
    const bool gloves = playerPrefz::getWeapon() == 1;
    if (auto* g = pGLove1.get()) g->SetActive(gloves);
    if (auto* g = pGLove2.get()) g->SetActive(gloves);
}

void playerInventoryThings::refreshDrinks() {
    const engine::Ref<engine::GameObject>* buttons[2] = {&drink1, &drink2};
    for (int32_t n = 1; n <= 2; ++n) {
        auto* button = buttons[n - 1]->get();
        if (!button) continue;
        const int32_t count = playerPrefz::getThisItem(n);
        button->SetActive(count > 0);
        // At zero the button is already hidden, so its count text is left alone.
        if (count <= 0) continue;
        if (auto* child = button->transform().GetChild(1))
            if (auto* text = child->gameObject().GetComponent<engine::Text>()) text->text = "x" + std::to_string(count);
    }
}

void playerInventoryThings::drinkIt(int32_t i) {
    if (i != 1 && i != 2) {
        engine::Log::Error("playerInventoryThings: no energy drink " + std::to_string(i));
        return;
    }
    auto* health = health_.get();
    // Health of 149 still allows a drink, 150 does not. The refusals come before the event and the
    // decrement, so a refused drink costs nothing.
    if (!health || health->currentHealth() >= kHealthLimit) return;
    // A drink that is not there heals nothing.
    if (playerPrefz::getThisItem(i) <= 0) return;
    if (auto* analytics = OrvoAnalyticsManager::Instance()) analytics->LogEvent("energy_drink_utilized_" + std::to_string(i));
    health->ChangeHealth(i == 1 ? kDrink1Health : kDrink2Health);
    playerPrefz::decrementThisItem(i);
    // Redraws from the lowered count: using the last drink hides its button.
    refreshDrinks();
}
