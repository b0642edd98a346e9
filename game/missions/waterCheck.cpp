/*
 * Fails the open-world mission when a collider whose object is tagged "Player" enters, unless that
 * object also carries playerTriggers.
 */
#include "game/missions/waterCheck.h"

#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"
#include "game/missions/gameplayLinks.h"
#include "game/missions/playerTriggers.h"

HALLPASS_COMPONENT(waterCheck, "waterCheck") {}

void waterCheck::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (!body.CompareTag("Player") || body.GetComponent<playerTriggers>()) return;
    gameplay_links::FailOpenWorldMission();
}
