#pragma once
// A car: a Rigidbody chassis on four raycast wheels (engine/physics/raycast_vehicle.h), with an
// engine that follows its torque curve, an automatic gearbox, brakes and a handbrake on the rear
// wheels, and steering that narrows as the car goes faster.
//
// Each physics step (FixedUpdate) it reads its driver -- the player through the global input mode
// (VehicleSettings) while `canControl`, or whatever called SetInput last (an AI driver) while
// `externalInput` -- and turns that into wheel forces:
//   engine rpm   = the driven wheels' rpm x gear ratio x final drive, held between idle and the
//                  limiter; drive force = curve torque(rpm) x gas x ratios / wheel radius, none
//                  past `maxSpeed` or while a gear changes;
//   gearbox      = up past `shiftUpRpm`, down below `shiftDownRpm`, `shiftTime` without drive in
//                  between; brake held at (almost) a standstill selects reverse, gas selects drive;
//   brake        = `brakeForce` on every wheel (braking against the way the car rolls);
//   handbrake    = `handbrakeForce` on the rear wheels, which lock and lose grip;
//   steering     = `steerAngle` at a standstill down to `highSpeedSteerAngle` at
//                  `highSpeedSteerAngleAtSpeed` and beyond, turned toward at `steerSpeed`.
// In Update it reads the exit button and calls `onExit`, and places the wheel models where the
// wheels are, rolled and steered. A car left on its side or roof, all but still, for
// `flipRecoveryTime` seconds is set back on its wheels where it lies, facing the way it faced.
//
// Without a Rigidbody, with four wheel models missing, or with a mass outside 1..100000 kg the
// car logs one error naming itself and stays parked.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_vehicle.h"
#include "packages/vehicle/Limited.h"
#include "packages/vehicle/VehicleSettings.h"

namespace vehicle {

struct TorquePoint {
    Rpm rpm = 0;
    NewtonMetres torque = 0;
    static void Describe(engine::RecordFields<TorquePoint>& f) { f("rpm", &TorquePoint::rpm)("torque", &TorquePoint::torque); }
};

class CarController : public engine::Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    engine::Ref<engine::Transform> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    bool frontWheelDrive = false;
    bool rearWheelDrive = true;
    std::vector<TorquePoint> torqueCurve = {{1000, 190}, {3000, 260}, {4500, 280}, {6500, 210}};
    Rpm idleRpm = 900;
    Rpm maxRpm = 6500;
    std::vector<Ratio> gearRatios = {3.4f, 2.1f, 1.45f, 1.1f, 0.85f};
    Ratio reverseRatio = 3.2f;
    Ratio finalDrive = 3.7f;
    Limited<0.0f, 1.0f> drivetrainEfficiency = 0.85f;
    Rpm shiftUpRpm = 5800;
    Rpm shiftDownRpm = 2300;
    Limited<0.0f, 5.0f> shiftTime = 0.25f;       // seconds without drive while a gear changes
    KmPerHour maxSpeed = 180;
    KmPerHour maxReverseSpeed = 30;
    Newtons brakeForce = 4000;                   // per wheel
    Newtons handbrakeForce = 6000;               // per rear wheel
    Limited<0.0f, 1.0f> handbrakeGrip = 0.35f;   // the rear wheels' grip with the handbrake on
    Angle steerAngle = 35;                       // degrees at a standstill
    Angle highSpeedSteerAngle = 8;
    KmPerHour highSpeedSteerAngleAtSpeed = 120;
    Limited<0.0f, 1000.0f> steerSpeed = 120;     // degrees per second
    Metres wheelRadius = 0.34f;
    Metres suspensionDistance = 0.25f;           // rest length, wheel model's centre to its top
    Limited<0.0f, 1000.0f> suspensionSpring = 35;    // per kilogram of car
    Limited<0.0f, 1000.0f> suspensionDamper = 4.5f;  // per kilogram of car
    Limited<0.0f, 100.0f> wheelFriction = 2.2f;
    Limited<0.0f, 60.0f> flipRecoveryTime = 3;   // on its side or roof and still this long: set upright (0: never)
    bool canControl = false;     // the player drives it
    bool externalInput = false;  // SetInput drives it (an AI driver)
    engine::EventList onExit;    // the exit button was pressed while the player drives

    // --- driving ------------------------------------------------------------------------------
    void SetInput(const DriverInput& input);
    const DriverInput& input() const { return input_; }

    // --- state --------------------------------------------------------------------------------
    float speed() const;           // km/h along the car's forward axis, negative backwards
    float engineRpm() const { return rpm_; }
    int currentGear() const { return gear_; }  // 1.. forward, -1 reverse
    bool changingGear() const { return shiftLeft_ > 0; }
    float currentSteerAngle() const { return steer_; }  // degrees, positive right
    // The widest steering at `kmh` (degrees).
    float SteerLimitAt(float kmh) const;
    // The curve's torque at `rpm` (N m), held flat beyond its ends.
    float TorqueAt(float rpm) const;
    bool drivable() const { return ready_; }
    bool isFlipped() const;
    const engine::RaycastVehicle& wheels() const { return vehicle_; }
    static constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Transform* Model(int wheel) const;
    void Drive(float dt);
    void Shift(float dt, float wheelRpm);
    void PlaceModels();

    engine::RaycastVehicle vehicle_;
    DriverInput input_;
    bool ready_ = false;
    bool reportedDetached_ = false;
    int gear_ = 1;
    float rpm_ = 0;
    float steer_ = 0;
    float shiftLeft_ = 0;
    float flippedFor_ = 0;
    void RightIfFlipped(float dt);
    std::vector<float> gears_;
    engine::Vector3 modelRest_[4];
    engine::Quaternion modelRotation_[4];
};

}  // namespace vehicle
