/*
 * Passes a mode name to the global vehicle settings once, in Awake, so among several of these the
 * last to wake with a known name decides.
 */
#include "packages/vehicle/CarInputMode.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "packages/vehicle/VehicleSettings.h"

HALLPASS_COMPONENT(vehicle::CarInputMode, "CarInputMode") { type.Field("mode", &vehicle::CarInputMode::mode); }

namespace vehicle {

void CarInputMode::Awake() {
    if (!VehicleSettings::SetInputMode(mode))
        engine::Log::Error("CarInputMode on '" + transform().Path() + "': unknown mode '" + mode +
                           "' (Keyboard, Mobile or Gamepad); the mode stays as it was");
}

}  // namespace vehicle
