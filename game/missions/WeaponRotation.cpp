/*
 * Turns by a fixed step per frame, not by elapsed time.
 */
#include "game/missions/WeaponRotation.h"

#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(WeaponRotation, "WeaponRotation") {}

void WeaponRotation::Update() { transform().Rotate({0, 1, 0}); }
