/*
 * Both kinds of contact end in one check, which reports the volume to the mission stages before it
 * starts the get-out.
 */
#include "game/missions/VehicleTriggers.h"

#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"
#include "game/missions/gameplayLinks.h"

HALLPASS_COMPONENT(VehicleTriggers, "VehicleTriggers") {}

void VehicleTriggers::OnTriggerEnter(engine::Collider& other) { Reached(other.gameObject()); }

void VehicleTriggers::OnCollisionEnter(engine::Collision& collision) {
    // A collision can come without an object, and then nothing is reported.
    if (collision.gameObject) Reached(*collision.gameObject);
}

void VehicleTriggers::Reached(engine::GameObject& volume) {
    if (!volume.CompareTag(kExitTag) || !gameplay_links::PlayerDrives(gameObject())) return;
    gameplay_links::StageTriggered(volume, false);
    gameplay_links::GetOutOfVehicle();
}
