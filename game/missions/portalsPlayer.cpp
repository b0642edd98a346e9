/*
 * Handles two separate contacts of the player, a paired portal and water, each with its own
 * delayed call.
 */
#include "game/missions/portalsPlayer.h"

#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"
#include "game/missions/gameplayLinks.h"
#include "game/missions/playerTriggers.h"

struct portalsPlayerFields {
    static void Describe(engine::TypeBuilder<portalsPlayer>& type) {
        type.Field("frontDist", &portalsPlayer::frontDist)
            .Op("ClearOnce", &portalsPlayer::ClearOnce)
            .Op("Drowned", &portalsPlayer::Drowned);
    }
};

HALLPASS_COMPONENT(portalsPlayer, "portalsPlayer") { portalsPlayerFields::Describe(type); }

engine::Transform* portalsPlayer::findAnother(engine::Transform&) { return nullptr; }

void portalsPlayer::OnTriggerEnter(engine::Collider& other) {
    if (engine::Transform* exit = findAnother(other.transform()); exit && !once) {
        // Set before the move, so touching the exit's own volume on arrival does not send the
        // player straight back; ClearOnce lifts it after `delay`, 3 s by default.
        once = true;
        transform().SetPosition(exit->position() + exit->forward() * frontDist);
        Invoke("ClearOnce", delay);
    }
    if (other.gameObject().CompareTag(playerTriggers::kWaterTag) && !GetComponent<playerTriggers>())
        Invoke("Drowned", 0.12f);
}

void portalsPlayer::Drowned() { gameplay_links::FailLevel(4); }
