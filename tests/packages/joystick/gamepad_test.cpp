// A gamepad drives the same virtual axes and buttons as the on-screen controls: SDL's controller
// events, as the window receives them, go through the input layer's gamepad into GamepadControls,
// which writes the game's names; a pad at rest leaves the stick's names alone, and a pad pulled
// out lets go of everything.
#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/gamepad_events.h"
#include "engine/ui/pointer_events.h"

namespace {

using nlohmann::json;
using engine::Input;

SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = value;
    return e;
}
SDL_Event Button(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        Input::Reset();
        engine::PointerEvents::Reset();
    }
    void TearDown() override { Input::Reset(); }
    // The town's layout: the left stick walks, the right stick looks, the face buttons fight.
    void Load(json extra = json::array()) {
        json axes = {{{"axis", "Horizontal"}, {"pad", "LeftX"}},
                     {{"axis", "Vertical"}, {"pad", "LeftY"}},
                     {{"axis", "zMouseX"}, {"pad", "RightX"}, {"scale", 120}, {"delta", true}}};
        json buttons = {{{"button", "zAttack1"}, {"pad", "X"}},
                        {{"button", "zJump"}, {"pad", "A"}},
                        {{"button", "zAttack2"}, {"pad", "RightTrigger"}}};
        for (const auto& b : extra) buttons.push_back(b);
        json doc = {{"name", "pad"},
                    {"objects", {{{"name", "Pad"},
                                  {"components", {{{"type", "GamepadControls"}, {"fields", {{"axes", axes}, {"buttons", buttons}}}}}}}}}};
        auto err = engine::SceneManager::LoadSceneFromText(doc.dump(), "pad.json");
        ASSERT_EQ(err, std::nullopt) << *err;
        Input::SetGamepadConnected(true);
        world.Frame(kFrame);
    }
    void Send(const SDL_Event& e) { ASSERT_TRUE(engine::ApplyGamepadEvent(e)); }
    // The controls write in Update; the names read as held from the frame after.
    void Frames() {
        world.Frame(kFrame);
        world.Frame(kFrame);
    }
    static constexpr float kFrame = 1.0f / 60;
    engine::World world;
};

TEST_F(Gamepad, SticksTriggersAndButtonsWriteTheGamesNames) {
    Load();
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        float horizontal, vertical, lookPerFrame;
        bool attack, jump, heavy;
    };
    const Case table[] = {
        {"left stick full right", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767)}, 1, 0, 0, false, false, false},
        {"and pushed up (SDL's negative y)", {Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)}, 1, 1, 0, false, false, false},
        {"back inside the dead zone", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000), Axis(SDL_CONTROLLER_AXIS_LEFTY, -3000)}, 0, 0, 0, false, false, false},
        {"half way left, past the dead zone", {Axis(SDL_CONTROLLER_AXIS_LEFTX, -19660)}, -0.5f, 0, 0, false, false, false},
        {"right stick: a turn per frame", {Axis(SDL_CONTROLLER_AXIS_LEFTX, 0), Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)}, 0, 0, 2, false, false, false},
        {"X and A held", {Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0), Button(SDL_CONTROLLER_BUTTON_X, true), Button(SDL_CONTROLLER_BUTTON_A, true)}, 0, 0, 0, true, true, false},
        {"trigger pulled a little", {Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8000)}, 0, 0, 0, true, true, false},
        {"trigger pulled past half", {Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000)}, 0, 0, 0, true, true, true},
        {"all let go", {Button(SDL_CONTROLLER_BUTTON_X, false), Button(SDL_CONTROLLER_BUTTON_A, false), Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)}, 0, 0, 0, false, false, false},
    };
    for (const Case& c : table) {
        for (const SDL_Event& e : c.events) Send(e);
        Frames();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-3f) << c.what;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-3f) << c.what;
        EXPECT_NEAR(Input::GetAxis("zMouseX"), c.lookPerFrame, 1e-3f) << c.what;
        EXPECT_EQ(Input::GetButton("zAttack1"), c.attack) << c.what;
        EXPECT_EQ(Input::GetButton("zJump"), c.jump) << c.what;
        EXPECT_EQ(Input::GetButton("zAttack2"), c.heavy) << c.what;
    }
    // A press has its edge once, as a key's.
    Send(Button(SDL_CONTROLLER_BUTTON_A, true));
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_TRUE(Input::GetButtonDown("zJump"));
    world.Frame(kFrame);
    EXPECT_FALSE(Input::GetButtonDown("zJump"));
    EXPECT_TRUE(Input::GetButton("zJump"));
}

TEST_F(Gamepad, APadAtRestLeavesOtherControlsAloneAndOnePulledOutLetsGo) {
    Load();
    Input::SetAxis("Horizontal", 0.4f);  // what the on-screen stick holds
    Input::SetButton("zJump", true);
    Frames();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.4f, 1e-6f);
    EXPECT_TRUE(Input::GetButton("zJump"));
    Input::SetButton("zJump", false);
    // Walking with the pad, then it is pulled out mid-push.
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    Send(Button(SDL_CONTROLLER_BUTTON_X, true));
    Frames();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-3f);
    EXPECT_TRUE(Input::GetButton("zAttack1"));
    // A full-screen ad holds the game's input: the pad too, and what it held stays silent after
    // the ad until it is let go.
    Input::HoldGameInput();
    Send(Button(SDL_CONTROLLER_BUTTON_A, true));
    Frames();
    EXPECT_EQ(Input::GetGamepadAxis(engine::GamepadAxis::LeftY), 0);
    EXPECT_FALSE(Input::GetGamepadButton(engine::GamepadButton::A));
    Input::ReleaseGameInput();
    Frames();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << "the push from before the ad does not walk";
    EXPECT_FALSE(Input::GetButton("zJump")) << "nor does a press made during it";
    Send(Button(SDL_CONTROLLER_BUTTON_A, false));
    Send(Button(SDL_CONTROLLER_BUTTON_A, true));
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    Frames();
    EXPECT_TRUE(Input::GetButton("zJump")) << "pressed anew";
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-3f);
    Input::SetGamepadConnected(false);
    Frames();
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FALSE(Input::GetButton("zAttack1"));
    EXPECT_FALSE(Input::GetButton("zJump"));
    EXPECT_FALSE(Input::GetGamepadButton(engine::GamepadButton::X));
}

TEST_F(Gamepad, UnknownNamesAreSaidAndOtherEventsAreNotTaken) {
    Load({{{"button", "zBlock"}, {"pad", "Paddle9"}}, {{"button", "zLock"}, {"pad", "LeftY"}}});
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "GamepadControls on 'Pad': unknown button 'Paddle9'; it is left out"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "unknown button 'LeftY'"));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(engine::ApplyGamepadEvent(key));
    EXPECT_FALSE(engine::ApplyGamepadEvent(Button(SDL_CONTROLLER_BUTTON_GUIDE, true)));
    // Still working for what it knows.
    Send(Button(SDL_CONTROLLER_BUTTON_X, true));
    Frames();
    EXPECT_TRUE(Input::GetButton("zAttack1"));
}

}  // namespace
