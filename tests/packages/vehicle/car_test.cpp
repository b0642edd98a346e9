// A car on real Bullet over a flat floor: it settles on its springs, accelerates as its torque
// curve and gears allow, keeps to its top speed, brakes to a stop, locks its rear wheels with the
// handbrake, steers less the faster it goes, and refuses settings that would break the physics.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/physics/collider.h"
#include "tests/packages/vehicle/vehicle_fixture.h"

namespace vehicle_test {
namespace {

using vehicle::CarController;
using vehicle::DriverInput;

class Car : public VehicleWorld {
protected:
    CarController* car() { return CarAt("Car"); }
    // Holds `input` on the car for `seconds` (as an AI driver would give it).
    void Hold(DriverInput input, float seconds) {
        car()->externalInput = true;
        car()->SetInput(input);
        Run(seconds);
    }
    void LoadCar(json fields = json::object()) {
        Load({Floor(), vehicle_test::Car("Car", {0, 1.0f, 0}, 0, fields)});
        Run(1.5f);
    }
    // The force the drivetrain gives at `torque` newton metres in first gear.
    float FirstGearForce(float torque) {
        const CarController& c = *car();
        return torque * c.gearRatios[0] * c.finalDrive * c.drivetrainEfficiency / c.wheelRadius;
    }
};

TEST_F(Car, SettlesOnItsSpringsAtRest) {
    Load({Floor(), vehicle_test::Car("Car", {0, 1.3f, 0})});  // dropped from a little height
    Run(2.5f);
    const float y = PositionOf("Car").y;
    Run(0.5f);
    EXPECT_NEAR(PositionOf("Car").y, y, 1e-3f);  // at rest, not bouncing
    // Four springs hold the car's weight: each compressed by g / (4 x stiffness per kilogram).
    const float compression = 9.81f / (4 * car()->suspensionSpring);
    for (int i = 0; i < 4; ++i) {
        const engine::WheelState w = car()->wheels().wheel(i);
        EXPECT_TRUE(w.grounded) << i;
        EXPECT_NEAR(car()->suspensionDistance - w.suspensionLength, compression, 0.1f * compression) << i;
        EXPECT_NEAR(w.center.y, car()->wheelRadius, 0.01f) << i;  // the wheel stands on the floor
    }
    EXPECT_NEAR(std::abs(car()->speed()), 0.0f, 0.05f);
    EXPECT_NEAR(engine::ToEuler(At("Car")->transform().rotation()).x, 0.0f, 0.5f);  // level
}

TEST_F(Car, AcceleratesWithinItsTorqueCurveAndShiftsUp) {
    LoadCar();
    const float mass = 1200;
    float lowest = 1e9f, highest = 0;
    for (const auto& p : car()->torqueCurve) {
        lowest = std::min(lowest, float(p.torque));
        highest = std::max(highest, float(p.torque));
    }
    Hold({1, 0, 0, false}, 1.5f);
    const float a = car()->speed() / 3.6f / 1.5f;
    EXPECT_GT(a, 0.85f * FirstGearForce(lowest) / mass);
    EXPECT_LT(a, 1.02f * FirstGearForce(highest) / mass);
    EXPECT_EQ(car()->currentGear(), 1);
    int gear = 1;
    bool rpmInRange = true;
    for (int i = 0; i < 8 * 60; ++i) {
        world.Frame(kFrame);
        gear = std::max(gear, car()->currentGear());
        rpmInRange &= car()->engineRpm() >= car()->idleRpm && car()->engineRpm() <= car()->maxRpm;
    }
    EXPECT_GE(gear, 3);  // the automatic went up as the revs rose
    EXPECT_TRUE(rpmInRange);
    EXPECT_GT(PositionOf("Car").z, 50.0f);
    EXPECT_NEAR(PositionOf("Car").x, 0.0f, 0.5f);  // straight on
}

TEST_F(Car, KeepsToItsTopSpeed) {
    LoadCar({{"maxSpeed", 60}});
    car()->externalInput = true;
    car()->SetInput({1, 0, 0, false});
    float fastest = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        world.Frame(kFrame);
        fastest = std::max(fastest, car()->speed());
    }
    EXPECT_GT(car()->speed(), 56.0f);
    EXPECT_LT(fastest, 62.0f);
}

TEST_F(Car, BrakesToAStopAndStaysThere) {
    LoadCar();
    Hold({1, 0, 0, false}, 4);
    const float v0 = car()->speed() / 3.6f;
    ASSERT_GT(v0, 12.0f);
    const float z0 = PositionOf("Car").z;
    car()->SetInput({0, 1, 0, false});
    const float t = RunUntil(10, [&] { return car()->speed() < 0.5f; });
    const float distance = PositionOf("Car").z - z0;
    // Four brakes of brakeForce on 1200 kg: v0^2 / (2 a) metres, give or take the rolling drag.
    const float a = 4 * car()->brakeForce / 1200.0f;
    EXPECT_LT(t, 1.3f * v0 / a);
    EXPECT_GT(distance, 0.7f * v0 * v0 / (2 * a));
    EXPECT_LT(distance, 1.2f * v0 * v0 / (2 * a));
    Hold({0, 0, 0, false}, 2);  // let go: it stays put
    EXPECT_LT(std::abs(car()->speed()), 0.5f);
    EXPECT_NEAR(PositionOf("Car").z, z0 + distance, 0.3f);
}

TEST_F(Car, BrakeHeldAtAStandstillBacksUpAndGasGoesForwardAgain) {
    LoadCar();
    Hold({0, 1, 0, false}, 2);
    EXPECT_EQ(car()->currentGear(), -1);
    EXPECT_LT(car()->speed(), -5.0f);
    EXPECT_GT(car()->speed(), -car()->maxReverseSpeed - 2);
    EXPECT_LT(PositionOf("Car").z, -1.0f);
    Hold({1, 0, 0, false}, 3);  // gas brakes the backing car, then drives it forward
    EXPECT_GE(car()->currentGear(), 1);
    EXPECT_GT(car()->speed(), 5.0f);
}

TEST_F(Car, HandbrakeLocksTheRearWheels) {
    LoadCar();
    Hold({1, 0, 0, false}, 3);
    const float v0 = car()->speed();
    ASSERT_GT(v0, 30.0f);
    Hold({0, 0, 0, true}, 0.1f);
    float rear[2] = {car()->wheels().wheel(CarController::kRearLeft).spin, car()->wheels().wheel(CarController::kRearRight).spin};
    const float front = car()->wheels().wheel(CarController::kFrontLeft).spin;
    Run(0.5f);
    EXPECT_FLOAT_EQ(car()->wheels().wheel(CarController::kRearLeft).spin, rear[0]);
    EXPECT_FLOAT_EQ(car()->wheels().wheel(CarController::kRearRight).spin, rear[1]);
    EXPECT_GT(car()->wheels().wheel(CarController::kFrontLeft).spin - front, 3.0f);  // the front still rolls
    EXPECT_LT(car()->speed(), v0 - 5);  // and the car slows
    Hold({0, 0, 0, false}, 0.5f);
    EXPECT_GT(car()->wheels().wheel(CarController::kRearLeft).spin - rear[0], 1.0f);  // released: rolls again
}

TEST_F(Car, SteeringNarrowsWithSpeed) {
    LoadCar();
    const CarController& c = *car();
    struct Case {
        float kmh, degrees;
    } table[] = {{0, 35}, {60, 21.5f}, {-60, 21.5f}, {120, 8}, {200, 8}};
    for (const auto& k : table) EXPECT_NEAR(c.SteerLimitAt(k.kmh), k.degrees, 1e-3f) << k.kmh;
    // Full right held while driving: the wheels turn as far as the speed allows, and no further.
    Hold({0.3f, 0, 1, false}, 2);
    const float slow = car()->speed();
    EXPECT_NEAR(car()->currentSteerAngle(), c.SteerLimitAt(slow), 1.0f);
    EXPECT_GT(PositionOf("Car").x, 1.0f);  // right is +x
    Load({Floor(), vehicle_test::Car("Car", {0, 1.0f, 0})});
    Run(1);
    Hold({1, 0, 0, false}, 6);
    const float fast = car()->speed();
    ASSERT_GT(fast, slow + 40);
    Hold({1, 0, 1, false}, 0.4f);
    EXPECT_NEAR(car()->currentSteerAngle(), car()->SteerLimitAt(car()->speed()), 1.0f);
    EXPECT_LT(car()->currentSteerAngle(), 0.6f * car()->SteerLimitAt(slow));
}

TEST_F(Car, WheelModelsRollAndSteerWithTheWheels) {
    LoadCar();
    Hold({0.5f, 0, -1, false}, 1);
    for (int i = 0; i < 4; ++i) {
        const std::string names[] = {"Car/WheelFL", "Car/WheelFR", "Car/WheelRL", "Car/WheelRR"};
        const engine::WheelState w = car()->wheels().wheel(i);
        engine::Transform& model = At(names[i])->transform();
        EXPECT_NEAR(glm::length(model.position() - w.center), 0.0f, 0.05f) << names[i];
        // The model's axle: turned by the steering at the front, straight across at the back.
        const engine::Vector3 axle = At("Car")->transform().InverseTransformDirection(model.right());
        const float yaw = std::atan2(-axle.z, axle.x) * 57.29578f;
        EXPECT_NEAR(yaw, i < 2 ? car()->currentSteerAngle() : 0.0f, 1.0f) << names[i];
    }
    EXPECT_LT(car()->currentSteerAngle(), -10.0f);
}

TEST_F(Car, RefusesSettingsThatWouldBreakThePhysics) {
    struct Case {
        const char* field;
        json value;
    } loadErrors[] = {{"brakeForce", 1e30}, {"torqueCurve", {{{"rpm", 1000}, {"torque", 1e12}}}}, {"wheelFriction", -1},
                      {"maxSpeed", "fast"}, {"steerAngle", 1e9}, {"gearRatios", {1.0, 1e9}}};
    for (const auto& c : loadErrors) {
        const std::string err = LoadError({Floor(), vehicle_test::Car("Car", {0, 1.0f, 0}, 0, {{c.field, c.value}})});
        EXPECT_NE(err.find(c.field), std::string::npos) << c.field << ": " << err;
    }
    // Data the loader takes but no car can drive with: one error, and the car stays parked.
    struct Parked {
        json fields;
        const char* message;
        float mass;
    } parked[] = {{{{"rearLeftWheel", nullptr}}, "wheel model is missing", 1200},
                  {json::object(), "mass must be between", 1e9f},
                  {{{"torqueCurve", {{{"rpm", 3000}, {"torque", 200}}, {{"rpm", 1000}, {"torque", 200}}}}}, "must rise", 1200},
                  {{{"gearRatios", json::array()}}, "no gearRatios", 1200}};
    for (const auto& p : parked) {
        engine::Log::Clear();
        json car = vehicle_test::Car("Car", {0, 1.0f, 0}, 0, p.fields);
        car["components"][1]["fields"]["mass"] = p.mass;
        Load({Floor(), car});
        Hold({1, 0, 0, false}, 1);
        EXPECT_FALSE(CarAt("Car")->drivable()) << p.message;
        EXPECT_NEAR(PositionOf("Car").z, 0.0f, 0.05f) << p.message;
        int errors = 0;
        for (const auto& l : engine::Log::Lines())
            if (l.level == engine::LogLevel::Error && l.text.find(p.message) != std::string::npos &&
                l.text.find("CarController on 'Car'") != std::string::npos)
                ++errors;
        EXPECT_EQ(errors, 1) << p.message;
    }
    // NaN from code is refused too.
    LoadCar();
    car()->externalInput = true;
    car()->SetInput({std::nanf(""), std::nanf(""), std::nanf(""), false});
    Run(0.5f);
    EXPECT_TRUE(std::isfinite(PositionOf("Car").x));
    EXPECT_NEAR(car()->speed(), 0.0f, 0.1f);
}

}  // namespace
}  // namespace vehicle_test

namespace vehicle_test {

// Counts what enters its trigger.
class TriggerCount : public engine::Component {
public:
    int entered = 0;
    void OnTriggerEnter(engine::Collider&) override { ++entered; }
};

namespace {

class CarMishaps : public VehicleWorld {};

TEST_F(CarMishaps, ACarOnItsRoofIsSetBackOnItsWheels) {
    json car = vehicle_test::Car("Car", {0, 1.5f, 0}, 30);
    car["rotation"] = {0, 30, 180};  // upside down
    Load({Floor(), car});
    Run(1.5f);
    auto* c = CarAt("Car");
    EXPECT_TRUE(c->isFlipped());
    Run(4);
    EXPECT_FALSE(c->isFlipped());
    EXPECT_GT(At("Car")->transform().up().y, 0.99f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(c->wheels().wheel(i).grounded) << i;
    EXPECT_NEAR(PositionOf("Car").x, 0.0f, 1.0f);  // where it lay
    c->externalInput = true;
    c->SetInput({1, 0, 0, false});
    Run(2);
    EXPECT_GT(c->speed(), 20.0f);  // and drives again
}

TEST_F(CarMishaps, AtTopSpeedNoThinTriggerOnTheWayIsMissed) {
    // Gates 10 cm thick across the road every 40 m, where the car has reached its top speed.
    // The road in 200 m pieces, as a town's ground is made.
    json objects = {vehicle_test::Car("Car", {0, 1.0f, 10}, 0, {{"maxSpeed", 200}, {"gearRatios", {3.4, 2.1, 1.45, 1.1, 0.85, 0.7}}})};
    for (int i = 0; i < 6; ++i) objects.push_back(Box("Road" + std::to_string(i), {0, -0.5f, 100.0f + 200 * i}, {40, 1, 200}));
    for (int i = 0; i < 8; ++i)
        objects.push_back({{"name", "Gate" + std::to_string(i)},
                           {"position", {0, 1, 560 + 40 * i}},
                           {"components",
                            {{{"type", "BoxCollider"}, {"fields", {{"size", {20, 2, 0.1}}, {"isTrigger", true}}}},
                             {{"type", "TestTriggerCount"}}}}});
    Load(objects);
    Run(1);
    auto* c = CarAt("Car");
    c->externalInput = true;
    c->SetInput({1, 0, 0, false});
    float slowest = 1e9f;
    while (PositionOf("Car").z < 560 + 40 * 8 && engine::Time::time() < 60) {
        world.Frame(kFrame);
        if (PositionOf("Car").z > 550) slowest = std::min(slowest, c->speed());
    }
    EXPECT_GT(slowest, 180.0f);  // 50 m/s: a metre per physics step, ten times the gates' depth
    EXPECT_NEAR(PositionOf("Car").x, 0.0f, 8.0f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(At("Gate" + std::to_string(i))->GetComponent<TriggerCount>()->entered, 1) << i;
}

}  // namespace
}  // namespace vehicle_test

using vehicle_test::TriggerCount;
HALLPASS_COMPONENT(TriggerCount, "TestTriggerCount") {}
