/*
 * Simulates a car by turning pedal, steering and handbrake input into per-wheel commands for a
 * raycast vehicle. Awake validates the settings and builds the wheels once; until it sets ready_,
 * the other callbacks leave the car undriven. FixedUpdate attaches to the body, settles who fills
 * input_, then runs Drive, which picks the gear through Shift and sends force, brake, grip and
 * steering to vehicle_. LateUpdate reads the wheel states back and poses the models. Wheel indices
 * put the front pair first, and the loops rely on that with tests such as i < 2.
 */
#include "packages/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/physics/rigidbody.h"

HALLPASS_COMPONENT(vehicle::CarController, "CarController") {
    using C = vehicle::CarController;
    type.Field("frontLeftWheel", &C::frontLeftWheel)
        .Field("frontRightWheel", &C::frontRightWheel)
        .Field("rearLeftWheel", &C::rearLeftWheel)
        .Field("rearRightWheel", &C::rearRightWheel)
        .Field("frontWheelDrive", &C::frontWheelDrive)
        .Field("rearWheelDrive", &C::rearWheelDrive)
        .Field("torqueCurve", &C::torqueCurve)
        .Field("idleRpm", &C::idleRpm)
        .Field("maxRpm", &C::maxRpm)
        .Field("gearRatios", &C::gearRatios)
        .Field("reverseRatio", &C::reverseRatio)
        .Field("finalDrive", &C::finalDrive)
        .Field("drivetrainEfficiency", &C::drivetrainEfficiency)
        .Field("shiftUpRpm", &C::shiftUpRpm)
        .Field("shiftDownRpm", &C::shiftDownRpm)
        .Field("shiftTime", &C::shiftTime)
        .Field("maxSpeed", &C::maxSpeed)
        .Field("maxReverseSpeed", &C::maxReverseSpeed)
        .Field("brakeForce", &C::brakeForce)
        .Field("handbrakeForce", &C::handbrakeForce)
        .Field("handbrakeGrip", &C::handbrakeGrip)
        .Field("steerAngle", &C::steerAngle)
        .Field("highSpeedSteerAngle", &C::highSpeedSteerAngle)
        .Field("highSpeedSteerAngleAtSpeed", &C::highSpeedSteerAngleAtSpeed)
        .Field("steerSpeed", &C::steerSpeed)
        .Field("wheelRadius", &C::wheelRadius)
        .Field("suspensionDistance", &C::suspensionDistance)
        .Field("suspensionSpring", &C::suspensionSpring)
        .Field("suspensionDamper", &C::suspensionDamper)
        .Field("wheelFriction", &C::wheelFriction)
        .Field("flipRecoveryTime", &C::flipRecoveryTime)
        .Field("canControl", &C::canControl)
        .Field("externalInput", &C::externalInput)
        .Field("onExit", &C::onExit);
}

namespace vehicle {

using engine::Vector3;

namespace {
constexpr float kRadToDeg = 57.2957795f;
constexpr float kTwoPi = 6.2831853f;
constexpr float kRollingBrake = 60;  // newtons per wheel when coasting: a car left alone stops
}  // namespace

// Every index other than the first three falls through to the rear right wheel, so callers must
// stay within 0..3.
engine::Transform* CarController::Model(int wheel) const {
    switch (wheel) {
    case kFrontLeft: return frontLeftWheel.get();
    case kFrontRight: return frontRightWheel.get();
    case kRearLeft: return rearLeftWheel.get();
    default: return rearRightWheel.get();
    }
}

// The first problem found wins, as each later check needs an empty problem. Range checks are
// written as negated comparisons so that NaN fails them too. Returning early leaves ready_ false
// and no wheels added.
void CarController::Awake() {
    const std::string where = "CarController on '" + transform().Path() + "'";
    auto* rb = GetComponent<engine::Rigidbody>();
    std::string problem;
    if (!rb) problem = "no Rigidbody on the car";
    else if (!(rb->mass >= 1 && rb->mass <= 100000)) problem = "its Rigidbody's mass must be between 1 and 100000 kg";
    for (int i = 0; i < 4 && problem.empty(); ++i)
        if (!Model(i)) problem = "a wheel model is missing (all four of front/rear, left/right are needed)";
    if (problem.empty() && torqueCurve.size() < 1) problem = "its torqueCurve has no points";
    for (size_t i = 1; i < torqueCurve.size() && problem.empty(); ++i)
        if (!(torqueCurve[i].rpm > torqueCurve[i - 1].rpm)) problem = "its torqueCurve's rpm must rise from point to point";
    if (problem.empty() && gearRatios.empty()) problem = "it has no gearRatios";
    for (float r : gearRatios)
        if (problem.empty() && !(r > 0)) problem = "its gearRatios must be above 0";
    if (problem.empty() && !(reverseRatio > 0 && finalDrive > 0 && wheelRadius > 0.05f)) problem = "reverseRatio, finalDrive and wheelRadius must be above 0";
    if (problem.empty() && !(idleRpm < maxRpm)) problem = "idleRpm must be below maxRpm";
    if (problem.empty() && !frontWheelDrive && !rearWheelDrive) problem = "no wheels are driven";
    if (!problem.empty()) {
        engine::Log::Error(where + ": " + problem + "; the car stays parked");
        return;
    }
    // Shift and Drive read this copy, so a change to gearRatios after Awake has no effect on them.
    // The checks above guarantee at least one gear.
    gears_.assign(gearRatios.begin(), gearRatios.end());
    const engine::Quaternion inverse = glm::inverse(transform().rotation());
    for (int i = 0; i < 4; ++i) {
        engine::Transform& m = *Model(i);
        engine::WheelSettings s;
        // The suspension hangs from a point above the wheel's centre, in the car's local space: a
        // centre at y = -0.30 with a distance of 0.25 connects at y = -0.05.
        s.connection = transform().InverseTransformPoint(m.position()) + Vector3{0, float(suspensionDistance), 0};
        s.radius = wheelRadius;
        s.suspensionRestLength = suspensionDistance;
        s.maxSuspensionTravel = suspensionDistance;
        s.suspensionStiffness = suspensionSpring;
        s.dampingCompression = suspensionDamper;
        s.dampingRelaxation = suspensionDamper * 1.25f;
        s.frictionSlip = wheelFriction;
        // The cap grows with the mass, 48000 for a 1200 kg car, and the floor of 1000 applies to
        // bodies under 25 kg.
        s.maxSuspensionForce = std::max(1000.0f, rb->mass * 40.0f);
        s.front = i < 2;
        vehicle_.AddWheel(s);
        // Each model's rotation is kept relative to the car, so PlaceModels can add steering and
        // roll without losing the way the model was mounted.
        modelRotation_[i] = inverse * m.rotation();
        modelRest_[i] = s.connection;
    }
    ready_ = true;
}

void CarController::OnEnable() {
    if (auto* rb = GetComponent<engine::Rigidbody>(); ready_ && rb) vehicle_.Attach(*rb);
}

void CarController::OnDisable() { vehicle_.Detach(); }

// Values that are not finite become 0 and the rest are clamped, so Drive can rely on the ranges.
// The exit flag is not copied. Unless externalInput is set, the next driven FixedUpdate overwrites
// what is stored here.
void CarController::SetInput(const DriverInput& in) {
    auto unit = [](float v, float lo) { return std::isfinite(v) ? std::clamp(v, lo, 1.0f) : 0.0f; };
    input_.gas = unit(in.gas, 0);
    input_.brake = unit(in.brake, 0);
    input_.steer = unit(in.steer, -1);
    input_.handbrake = in.handbrake;
}

float CarController::speed() const { return vehicle_.forwardSpeed() * 3.6f; }

// Linear in speed and the same in both directions: with the defaults, 60 km/h is halfway to 120
// and gives 21.5 degrees. A threshold of 0 selects the high-speed angle at every speed.
float CarController::SteerLimitAt(float kmh) const {
    const float t = highSpeedSteerAngleAtSpeed > 0 ? engine::Clamp01(std::abs(kmh) / highSpeedSteerAngleAtSpeed) : 1.0f;
    return engine::Lerp(steerAngle, highSpeedSteerAngle, t);
}

// With the default curve, 2000 rpm lies midway between 190 and 260 and gives 225. The division
// needs neighbouring points with different rpm, which Awake enforces.
float CarController::TorqueAt(float rpm) const {
    if (torqueCurve.empty()) return 0;
    if (rpm <= torqueCurve.front().rpm) return torqueCurve.front().torque;
    for (size_t i = 1; i < torqueCurve.size(); ++i)
        if (rpm <= torqueCurve[i].rpm) {
            const TorquePoint& a = torqueCurve[i - 1];
            const TorquePoint& b = torqueCurve[i];
            return engine::Lerp(a.torque, b.torque, (rpm - a.rpm) / (b.rpm - a.rpm));
        }
    return torqueCurve.back().torque;
}

void CarController::FixedUpdate() {
    if (!ready_) return;
    auto* rb = GetComponent<engine::Rigidbody>();
    // Attach is called on every step, so a body that could not be attached in OnEnable is picked
    // up here once it can be. No wheel is driven before it succeeds.
    if (!rb || !vehicle_.Attach(*rb)) {
        // reportedDetached_ is never cleared, so each car logs this warning at most once.
        if (!reportedDetached_ && rb && rb->enabled())
            engine::Log::Warning("CarController on '" + transform().Path() + "': its Rigidbody is not in the physics world");
        reportedDetached_ = true;
        return;
    }
    if (canControl && !externalInput) {
        const DriverInput player = ReadPlayerInput();
        input_.gas = player.gas;
        input_.brake = player.brake;
        input_.steer = player.steer;
        input_.handbrake = player.handbrake;
    } else if (!canControl && !externalInput) {
        // With nobody driving, the pedals, steering and handbrake are released, so the car coasts
        // to a stop instead of repeating the last input.
        input_ = {};
    }
    Drive(engine::Time::fixedDeltaTime());
    RightIfFlipped(engine::Time::fixedDeltaTime());
}

// An up.y below 0.3 means a tilt of more than about 72 degrees.
bool CarController::isFlipped() const { return transform().up().y < 0.3f; }

void CarController::RightIfFlipped(float dt) {
    auto* rb = GetComponent<engine::Rigidbody>();
    // Any failed condition restarts the count, so the car must stay flipped and slow for the whole
    // recovery time without a break.
    if (!rb || rb->isKinematic || flipRecoveryTime <= 0 || !isFlipped() || glm::length(rb->velocity) > 1.0f) {
        flippedFor_ = 0;
        return;
    }
    flippedFor_ += dt;
    if (flippedFor_ < flipRecoveryTime) return;
    flippedFor_ = 0;
    Vector3 ahead = transform().forward();
    ahead.y = 0;
    if (glm::length(ahead) < 1e-3f) ahead = transform().up() * -1.0f;  // nose down: its roof faced that way
    ahead.y = 0;
    if (glm::length(ahead) < 1e-3f) ahead = {0, 0, 1};
    // The lift gives the wheels room to come down once the car is upright. Both velocities are
    // cleared below so that it does not carry on its old motion or roll.
    transform().SetPosition(transform().position() + Vector3{0, 1.5f, 0});
    transform().SetRotation(engine::LookRotation(glm::normalize(ahead)));
    rb->velocity = {0, 0, 0};
    rb->angularVelocity = {0, 0, 0};
    engine::Log::Info("CarController on '" + transform().Path() + "': set back on its wheels");
}

// While the timer runs no new gear is chosen, and a call changes at most one gear. The two
// thresholds must be far enough apart to avoid hunting: with the defaults, leaving first gear at
// 5800 rpm lands at about 3580 in second, well above the 2300 that would shift down again.
void CarController::Shift(float dt, float wheelRpm) {
    if (shiftLeft_ > 0) {
        shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
        return;
    }
    if (gear_ < 1) return;
    const float inGear = wheelRpm * gears_[gear_ - 1] * finalDrive;
    if (inGear > shiftUpRpm && gear_ < int(gears_.size())) {
        ++gear_;
        shiftLeft_ = shiftTime;
    } else if (inGear < shiftDownRpm && gear_ > 1) {
        --gear_;
        shiftLeft_ = shiftTime;
    }
}

void CarController::Drive(float dt) {
    const float v = speed();
    // Brake at (almost) a standstill backs up; gas goes forward again.
    if (gear_ > 0 && input_.brake > 0.1f && input_.gas < 0.1f && v < 1.0f) {
        gear_ = -1;
        // Dropping any pending shift lets the new direction pull at once.
        shiftLeft_ = 0;
    } else if (gear_ < 0 && input_.gas > 0.1f && v > -1.0f) {
        gear_ = 1;
        shiftLeft_ = 0;
    }
    // Derived from the body's forward speed, not from wheel spin: 36 km/h is 10 m/s, about 281
    // wheel rpm at a radius of 0.34, or about 3530 engine rpm in first gear with the default
    // ratios.
    const float wheelRpm = std::abs(v / 3.6f) / wheelRadius * 60.0f / kTwoPi;
    // Must run before the ratio is read, so that a gear chosen in this step is the one used below.
    Shift(dt, wheelRpm);
    const bool reverse = gear_ < 0;
    // In reverse the pedals swap roles: the brake pedal drives backwards and the gas pedal slows
    // the car.
    const float throttle = reverse ? input_.brake : input_.gas;
    const float braking = reverse ? input_.gas : input_.brake;
    // gear_ is never 0: it starts at 1, Shift keeps it within the gears, and only Drive sets -1.
    // The index is therefore valid in every forward gear.
    const float ratio = reverse ? float(reverseRatio) : gears_[gear_ - 1];
    const float rawRpm = wheelRpm * ratio * finalDrive;
    // Holding the rpm at idle gives the engine torque at a standstill. With the defaults, full gas
    // in first gear yields 190 x 3.4 x 3.7 x 0.85 / 0.34, about 5976 N, shared by the two rear
    // wheels.
    rpm_ = std::clamp(rawRpm, float(idleRpm), float(maxRpm));
    float force = TorqueAt(rpm_) * throttle * ratio * finalDrive * drivetrainEfficiency / wheelRadius;
    const bool limited = rawRpm >= maxRpm || (reverse ? -v >= maxReverseSpeed : v >= maxSpeed);
    if (limited || changingGear()) force = 0;
    if (reverse) force = -force;
    const int driven = (frontWheelDrive ? 2 : 0) + (rearWheelDrive ? 2 : 0);
    for (int i = 0; i < 4; ++i) {
        const bool isDriven = i < 2 ? frontWheelDrive : rearWheelDrive;
        // The division is reached only for a driven axle, so driven is 2 or 4 there.
        vehicle_.SetEngineForce(i, isDriven ? force / float(driven) : 0.0f);
        float brake = braking * brakeForce;
        // This replaces the pedal brake, which is close to zero here; the handbrake is added
        // afterwards and so works while coasting too.
        if (throttle < 0.01f && braking < 0.01f) brake = kRollingBrake;
        const bool rear = i >= 2;
        if (rear && input_.handbrake) brake += handbrakeForce;
        vehicle_.SetBrake(i, brake);
        // Grip is written on every step, so releasing the handbrake restores it: 2.2 drops to 0.77
        // while held and then returns.
        vehicle_.SetFrictionSlip(i, rear && input_.handbrake ? wheelFriction * handbrakeGrip : float(wheelFriction));
        vehicle_.SetLocked(i, rear && input_.handbrake);
    }
    const float limit = SteerLimitAt(v);
    // The rate is limited: at 120 degrees per second a 0.02 s step turns the wheels by at most 2.4
    // degrees.
    steer_ = engine::MoveTowards(steer_, input_.steer * limit, steerSpeed * dt);
    // The limit shrinks as the car speeds up, perhaps faster than steerSpeed can follow, so the
    // angle is cut to it at once.
    steer_ = std::clamp(steer_, -limit, limit);
    vehicle_.SetSteering(kFrontLeft, steer_ / kRadToDeg);
    vehicle_.SetSteering(kFrontRight, steer_ / kRadToDeg);
}

void CarController::Update() {
    // The press is read afresh from the player's input because input_.exit is not filled in by
    // FixedUpdate or SetInput.
    if (!ready_ || !canControl || externalInput) return;
    if (ReadPlayerInput().exit) onExit.Invoke();
}

void CarController::LateUpdate() {
    if (ready_) PlaceModels();
}

void CarController::PlaceModels() {
    const engine::Quaternion car = transform().rotation();
    const Vector3 up{0, 1, 0}, right{1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        engine::Transform* m = Model(i);
        if (!m) continue;
        const engine::WheelState w = vehicle_.wheel(i);
        // While detached there is no simulated wheel centre to use, so taking the suspension
        // distance off again returns the model to where Awake found it.
        const Vector3 local = vehicle_.attached() ? transform().InverseTransformPoint(w.center)
                                                  : modelRest_[i] - Vector3{0, float(suspensionDistance), 0};
        m->SetPosition(transform().TransformPoint(local));
        // The roll about the axle applies first and the steering second; in the other order a
        // rolling wheel would steer about a tilted axis.
        const engine::Quaternion turn = engine::AngleAxis(w.steering * kRadToDeg, up) * engine::AngleAxis(w.spin * kRadToDeg, right);
        m->SetRotation(car * turn * modelRotation_[i]);
    }
}

}  // namespace vehicle
