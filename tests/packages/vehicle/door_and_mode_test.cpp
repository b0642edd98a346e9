// A car door swings once however often it is asked, and calls its lists once per finished swing;
// the input mode comes from scene data, and a mode it does not know is an error.
#include "engine/core/type_builder.h"
#include "packages/vehicle/CarDoor.h"
#include "tests/packages/vehicle/vehicle_fixture.h"

namespace vehicle_test {

class DoorCalls : public engine::Component {
public:
    int opened = 0, closed = 0;
    void Opened() { ++opened; }
    void Closed() { ++closed; }
};

namespace {

json Door() {
    json calls = [](const char* op) { return json{{{"target", "Recorder"}, {"component", "TestDoorCalls"}, {"op", op}}}; }("Opened");
    json closed = {{{"target", "Recorder"}, {"component", "TestDoorCalls"}, {"op", "Closed"}}};
    return {{"name", "Door"},
            {"components", {{{"type", "CarDoor"}, {"fields", {{"openAngle", 70}, {"duration", 0.6}, {"onOpened", calls}, {"onClosed", closed}}}}}}};
}

class DoorAndMode : public VehicleWorld {};

TEST_F(DoorAndMode, ADoorAskedTwiceSwingsOnce) {
    Load({Door(), {{"name", "Recorder"}, {"components", {{{"type", "TestDoorCalls"}}}}}});
    auto* door = At("Door")->GetComponent<vehicle::CarDoor>();
    auto* calls = At("Recorder")->GetComponent<DoorCalls>();
    door->Open();
    Run(0.3f);
    door->Open();  // the event again, mid-swing
    EXPECT_GT(door->openness(), 0.3f);
    EXPECT_LT(door->openness(), 0.7f);
    Run(0.5f);
    door->Open();  // and once it is open
    Run(0.5f);
    EXPECT_EQ(calls->opened, 1);
    EXPECT_FLOAT_EQ(door->openness(), 1.0f);
    EXPECT_NEAR(engine::Angle(At("Door")->transform().localRotation(), engine::kIdentity), 70.0f, 0.1f);
    // Closed half way and opened again: it turns back from where it is, no jump.
    door->Close();
    Run(0.3f);
    const float midway = door->openness();
    door->Open();
    world.Frame(kFrame);
    EXPECT_NEAR(door->openness(), midway + kFrame / 0.6f, 1e-3f);
    door->Close();
    Run(1.0f);
    EXPECT_EQ(calls->closed, 1);
    EXPECT_EQ(calls->opened, 1);
    EXPECT_NEAR(engine::Angle(At("Door")->transform().localRotation(), engine::kIdentity), 0.0f, 0.1f);
}

TEST_F(DoorAndMode, TheInputModeComesFromSceneData) {
    struct Case {
        const char* mode;
        vehicle::InputMode expected;
        bool error;
    } table[] = {{"Mobile", vehicle::InputMode::Mobile, false},
                 {"Gamepad", vehicle::InputMode::Gamepad, false},
                 {"Touch", vehicle::InputMode::Gamepad, true},  // unknown: the last mode stays
                 {"Keyboard", vehicle::InputMode::Keyboard, false}};
    for (const auto& c : table) {
        engine::Log::Clear();
        Load({{{"name", "Settings"}, {"components", {{{"type", "CarInputMode"}, {"fields", {{"mode", c.mode}}}}}}}});
        EXPECT_EQ(vehicle::VehicleSettings::inputMode(), c.expected) << c.mode;
        bool logged = false;
        for (const auto& l : engine::Log::Lines())
            logged |= l.level == engine::LogLevel::Error && l.text.find("unknown mode 'Touch'") != std::string::npos;
        EXPECT_EQ(logged, c.error) << c.mode;
    }
}

}  // namespace
}  // namespace vehicle_test

using vehicle_test::DoorCalls;
HALLPASS_COMPONENT(DoorCalls, "TestDoorCalls") { type.Op("Opened", &DoorCalls::Opened).Op("Closed", &DoorCalls::Closed); }
