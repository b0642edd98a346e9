#pragma once
// The player character's contacts with the world's trigger volumes, dispatched by the volume's
// tag, in this order (every matching rule runs):
//
//   "DriveVehicle"  the stages' vehicle trigger
//   "trigger"       a stage trigger, then the direction line re-aimed at the current chunk
//   "bearTrigger"   a stage trigger, then the direction line re-aimed
//   "mission"       the mission offer of that marker (leaving it closes the offer)
//   "trigger2"      the tutorial (it comes with the tutorials), and the direction line hidden
//   "trigger3"      a lap point of the foot race (it comes with the races)
//   "water"         0.12 s later the level fails as drowned
//
// One fall into the water fails once: a failure already on its way is not scheduled again, and
// the player's other water handlers (portalsPlayer, waterCheck) leave the failure to this one.
#include "engine/core/component.h"

class playerTriggers : public engine::Component {
public:
    static constexpr const char* kWaterTag = "water";

    // The player object takes the place kept in statics_.
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The door animation events of the vehicle sequence.
    void openDoortoEnter();
    void openDoortoExit();

    // True while the player is inside a water volume.
    bool inWater() const { return waterVolumes_ > 0; }

private:
    friend struct playerTriggersFields;
    void Drowned();
    int waterVolumes_ = 0;
};
