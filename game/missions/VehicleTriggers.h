#pragma once
// On the player's vehicle: reaching a volume tagged "VehicleOut" (entering it, or running into
// it) while the player drives this vehicle reports the volume to the mission stages as a trigger
// and starts getting out, whether or not the volume is the stage's goal. A vehicle the player
// is not driving (parked, or with the player still getting in) reports nothing: an empty car
// pushed into the volume neither ends a stage nor starts a get-out.
#include "engine/core/component.h"

class VehicleTriggers : public engine::Component {
public:
    static constexpr const char* kExitTag = "VehicleOut";

    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collision& collision) override;

private:
    void Reached(engine::GameObject& volume);
};
