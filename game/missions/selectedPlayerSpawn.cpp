#include "game/missions/selectedPlayerSpawn.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "game/missions/gameController.h"
#include "packages/character/HealthBar.h"
#include "packages/character/HealthController.h"
#include "packages/character/ThirdPersonCamera.h"
#include "packages/minimap/MiniMap.h"

HALLPASS_COMPONENT(selectedPlayerSpawn, "selectedPlayerSpawn") {
    type.Field("cameras", &selectedPlayerSpawn::cameras)
        .Field("maps", &selectedPlayerSpawn::maps)
        .Field("healthBars", &selectedPlayerSpawn::healthBars)
        .Op("Follow", &selectedPlayerSpawn::Follow);
}

void selectedPlayerSpawn::OnEnable() {
    if (auto* controller = gameController::instance.get()) {
        engine::GameObject* ready = controller->currentPlayer.get();
        controller->SelectPlayer();
        engine::GameObject* chosen = controller->currentPlayer.get();
        // Chosen in the menu after the scene loaded: the new one takes the place the start routine
        // may already have given the one that stood ready.
        if (ready && chosen && ready != chosen)
            StartCoroutine(TakePlace(chosen, ready->transform().position(), ready->transform().rotation()));
    }
    Follow();
}

// The new one wakes up in this same activation, and waking puts a player at its created place:
// the place is taken once the frame is through.
engine::Routine selectedPlayerSpawn::TakePlace(engine::Ref<engine::GameObject> player, engine::Vector3 position,
                                               engine::Quaternion rotation) {
    co_await engine::WaitForEndOfFrame{};
    if (auto* p = player.get()) {
        p->transform().SetPosition(position);
        p->transform().SetRotation(rotation);
    }
}

// Enabled in the same load as the controller (a scene opened straight into gameplay), this may
// run before the controller picked its player; by the first update it has.
void selectedPlayerSpawn::Start() { Follow(); }

void selectedPlayerSpawn::Follow() {
    const gameController* controller = gameController::instance.get();
    engine::GameObject* player = controller ? controller->currentPlayer.get() : nullptr;
    if (!player) return;
    for (const auto& c : cameras)
        if (auto* camera = c.get()) camera->target = &player->transform();
    for (const auto& m : maps)
        if (auto* map = m.get()) map->SetTarget(player);
    auto* health = player->GetComponent<character::HealthController>();
    for (const auto& b : healthBars)
        if (auto* bar = b.get()) bar->health = health;
}
