/*
 * Starts one looping tween with the values held at Start; with `time` 1, growing and shrinking
 * back takes 2 s.
 */
#include "game/missions/scaleEffect.h"

#include "engine/core/type_builder.h"
#include "packages/tweens/iTween.h"

HALLPASS_COMPONENT(scaleEffect, "scaleEffect") {
    type.Field("time", &scaleEffect::time).Field("scl", &scaleEffect::scl);
}

void scaleEffect::Start() {
    tweens::iTween::ScaleTo(&gameObject(), tweens::Hash("x", scl, "y", scl, "time", time, "easetype", "linear",
                                                         "looptype", "pingPong"));
}
