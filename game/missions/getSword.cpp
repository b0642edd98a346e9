/*
 * Handles the pick-up: it removes the volume, asks for the single-stage pass, and optionally
 * stores and equips the sword.
 */
#include "game/missions/getSword.h"

#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"
#include "game/core/playerPrefz.h"
#include "game/missions/characterGameManager.h"
#include "game/missions/gameplayLinks.h"

HALLPASS_COMPONENT(getSword, "getSword") { type.Field("sword", &getSword::sword); }

void getSword::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    gameObject().SetActive(false);
    gameplay_links::PassClassicLevel();
    if (!sword) return;
    // Choice and unlock are both stored before init_weapons runs, so it starts with them in place.
    playerPrefz::setCurrentSword(0);
    playerPrefz::unlockThisGun(0);
    if (auto* bridge = characterGameManager::instance.get()) bridge->init_weapons();
}
