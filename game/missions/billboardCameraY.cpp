/*
 * With no camera to read, the object keeps the rotation it had last.
 */
#include "game/missions/billboardCameraY.h"

#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(billboardCameraY, "billboardCameraY") { type.Field("cam", &billboardCameraY::cam); }

void billboardCameraY::Update() {
    if (auto* c = cam.get()) transform().SetLocalEulerAngles({0, c->localEulerAngles().y, 0});
}
