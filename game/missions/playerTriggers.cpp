/*
 * Turns the player's trigger contacts into calls on gameplay_links, choosing by tag, and keeps a
 * count of the water volumes the player is in. Entering water schedules the failure by name, so
 * Drowned must stay registered as an operation under that name.
 */
#include "game/missions/playerTriggers.h"

#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"
#include "game/core/statics_.h"
#include "game/missions/gameplayLinks.h"

struct playerTriggersFields {
    static void Describe(engine::TypeBuilder<playerTriggers>& type) {
        type.Op("openDoortoEnter", &playerTriggers::openDoortoEnter)
            .Op("openDoortoExit", &playerTriggers::openDoortoExit)
            .Op("Drowned", &playerTriggers::Drowned);
    }
};

HALLPASS_COMPONENT(playerTriggers, "playerTriggers") { playerTriggersFields::Describe(type); }

namespace {
constexpr int kDrowned = 4;  // gameController.failiures.drowned
constexpr float kDrownDelay = 0.12f;
}  // namespace

void playerTriggers::Awake() {
    transform().SetPosition(statics_::playerlastPosition);
    // The record starts as four zeros, which is no rotation at all: read it as none.
    const engine::Quaternion q = statics_::playerlastRotation;
    const bool none = q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0;
    transform().SetRotation(none ? engine::kIdentity : q);
}

void playerTriggers::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (volume.CompareTag("DriveVehicle")) gameplay_links::StageTriggered(volume, true);
    if (volume.CompareTag("trigger")) {
        gameplay_links::StageTriggered(volume, false);
        // Asked only after the stage has handled the volume, so the line matches the chunk that is
        // current by then.
        if (gameplay_links::CurrentChunkExists()) gameplay_links::AimDirectionLine();
        else gameplay_links::ShowDirectionLine(false);
    }
    if (volume.CompareTag("bearTrigger")) {
        gameplay_links::StageTriggered(volume, false);
        // Unlike "trigger", this leaves the line as it is when there is no current chunk.
        if (gameplay_links::CurrentChunkExists()) gameplay_links::AimDirectionLine();
    }
    if (volume.CompareTag("mission")) gameplay_links::OfferTriggered(volume);
    if (volume.CompareTag("trigger2")) gameplay_links::ShowDirectionLine(false);
    if (volume.CompareTag(kWaterTag)) {
        ++waterVolumes_;
        // Overlapping volumes entered 0.05 s apart count as 2 but schedule one failure. Leaving
        // the water lowers the count without cancelling it.
        if (!IsInvoking("Drowned")) Invoke("Drowned", kDrownDelay);
    }
}

void playerTriggers::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (volume.CompareTag("mission")) gameplay_links::OfferUntriggered(volume);
    // An exit with no counted entry must not push the count below zero, or inWater would miss the
    // next entry.
    if (volume.CompareTag(kWaterTag) && waterVolumes_ > 0) --waterVolumes_;
}

void playerTriggers::Drowned() { gameplay_links::FailLevel(kDrowned); }

void playerTriggers::openDoortoEnter() { gameplay_links::DoorOpen(); }
void playerTriggers::openDoortoExit() { gameplay_links::DoorClose(); }
