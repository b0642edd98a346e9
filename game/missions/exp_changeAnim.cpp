/*
 * Start replaces the set's entry under "Idle" once; with no override set there is nothing to
 * change.
 */
#include "game/missions/exp_changeAnim.h"

#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(exp_changeAnim, "exp_changeAnim") {
    type.Field("AOC", &exp_changeAnim::AOC)
        .Field("aclip_idle", &exp_changeAnim::aclip_idle)
        .Field("aclip_talking", &exp_changeAnim::aclip_talking);
}

void exp_changeAnim::Start() {
    if (AOC) AOC["Idle"] = aclip_talking;
}
