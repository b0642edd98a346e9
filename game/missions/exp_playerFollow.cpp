/*
 * Reads the shared player anew each frame, so a change of player is followed; without one it stays
 * put.
 */
#include "game/missions/exp_playerFollow.h"

#include "engine/core/type_builder.h"
#include "game/core/statics_.h"

HALLPASS_COMPONENT(exp_playerFollow, "exp_playerFollow") {}

void exp_playerFollow::Update() {
    if (engine::GameObject* player = statics_::currentPlayer.get()) transform().SetPosition(player->transform().position());
}
