/*
 * Keeps a panel's active state matched to the global input mode, checking on enable and on every
 * Update, and releases the car's virtual buttons when disabled.
 */
#include "packages/vehicle/CarMobileControls.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/input/input.h"
#include "packages/vehicle/VehicleSettings.h"

HALLPASS_COMPONENT(vehicle::CarMobileControls, "CarMobileControls") {
    type.Field("panel", &vehicle::CarMobileControls::panel);
}

namespace vehicle {

void CarMobileControls::OnEnable() { Show(); }
void CarMobileControls::Update() { Show(); }

void CarMobileControls::Show() {
    engine::GameObject* p = panel.get();
    const bool mobile = VehicleSettings::inputMode() == InputMode::Mobile;
    // SetActive is called only on a difference, and an unset panel is skipped.
    if (p && p->activeSelf() != mobile) p->SetActive(mobile);
}

// Button state lives in Input, so a press left there would outlast this component.
void CarMobileControls::OnDisable() {
    // Hidden controls hold nothing down (the buttons let go as they are disabled).
    for (std::string_view b : {buttons::kGas, buttons::kBrake, buttons::kLeft, buttons::kRight, buttons::kHandbrake, buttons::kExit})
        if (engine::Input::GetButton(b)) engine::Input::SetButton(b, false);
}

}  // namespace vehicle
