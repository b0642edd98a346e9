#pragma once
// The window's gamepad: SDL's game controller events turned into the input layer's gamepad state
// (engine/input/input.h). The window hands every event it polls to ApplyGamepadEvent; tests hand
// it events they make, as SDL would deliver them.
union SDL_Event;

namespace engine {

// Sticks take a dead zone round their centre (a resting stick reads 0), and SDL's stick "down"
// (positive y) becomes negative: up is positive, as "Vertical" is.
constexpr float kGamepadDeadZone = 0.2f;

// Applies a controller axis or button event; false (nothing done) for any other event. Connecting
// and removal are the window's (it opens the device): it reports them with SetGamepadConnected,
// which on removal lets go of everything, so a pad pulled out mid-push does not keep walking.
bool ApplyGamepadEvent(const SDL_Event& event);

}  // namespace engine
