// A gamepad plays the shipped main scene: SDL controller events, as the window receives them, go
// through the input layer into the HUD's pad controls, which walk and turn the player and make it
// jump through the same names the on-screen controls write.
#include <SDL.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/gamepad_events.h"
#include "mission_flow.h"

namespace flows {
namespace {

SDL_Event Stick(SDL_GameControllerAxis axis, Sint16 value) {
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

class GamepadFlowTest : public MissionFlowTest {
protected:
    static void Send(const SDL_Event& e) { ASSERT_TRUE(engine::ApplyGamepadEvent(e)); }
    static engine::Vector3 Where() { return Player()->transform().position(); }
    static float Ground(const engine::Vector3& a, const engine::Vector3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
};

TEST_F(GamepadFlowTest, TheLeftStickWalksThePlayerAndAJumpsIt) {
    SavedProgress(2, 2);
    LaunchToMenu();
    ASSERT_TRUE(PlayUntilReady());
    engine::Input::SetGamepadConnected(true);
    RunSeconds(0.5f);
    const engine::Vector3 rest = Where();
    RunSeconds(1);
    EXPECT_LT(Ground(Where(), rest), 0.05f) << "a pad at rest walks nowhere";

    // Pushed forward (SDL's negative y) for two seconds, then let go.
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    RunSeconds(2);
    const engine::Vector3 walked = Where();
    EXPECT_GT(Ground(walked, rest), 2.0f) << "the stick walks the player";
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTY, 0));
    RunSeconds(0.5f);
    const engine::Vector3 stopped = Where();
    RunSeconds(1);
    EXPECT_LT(Ground(Where(), stopped), 0.05f) << "let go, the player stands";

    // Sideways: the walk turns with the stick.
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    RunSeconds(1);
    Send(Stick(SDL_CONTROLLER_AXIS_LEFTX, 0));
    const engine::Vector3 side = Where();
    EXPECT_GT(Ground(side, stopped), 1.0f);
    const engine::Vector3 ahead = walked - rest, across = side - stopped;
    EXPECT_LT(std::abs(ahead.x * across.x + ahead.z * across.z) / (Ground(walked, rest) * Ground(side, stopped)), 0.5f)
        << "right of forward is across the first walk";

    // A: a jump off the ground and back.
    RunSeconds(0.5f);
    const float groundY = Where().y;
    Send(Button(SDL_CONTROLLER_BUTTON_A, true));
    float top = groundY;
    for (int i = 0; i < 60; ++i) {
        world_->Frame(kFrame);
        top = std::max(top, Where().y);
        if (i == 5) Send(Button(SDL_CONTROLLER_BUTTON_A, false));
    }
    EXPECT_GT(top, groundY + 0.3f) << "A jumps";
    RunSeconds(1);
    EXPECT_NEAR(Where().y, groundY, 0.1f);
}

}  // namespace
}  // namespace flows
