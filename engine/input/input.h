#pragma once
// Keys, mouse and the virtual axes and buttons the game asks for by name. The window, scripted
// input files and tests drive it through the Set/Press calls; edges ("down this frame") are taken
// at the start of each frame, so a press made between two frames is down for exactly one frame.
// A press let go again before the next frame (a quick tap) is not lost: that frame it reads down,
// held and up at once, and nothing the frame after.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

enum class KeyCode {
    None, Escape, Space, Return, Tab, Backspace, LeftShift, LeftControl,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Mouse0, Mouse1,
    Count
};

// A gamepad's controls, named after SDL's game controller layout (south face button "A", ...).
enum class GamepadButton {
    A, B, X, Y, Back, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

class Input {
public:
    // Queries, as game code asks them.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static Vector2 mousePosition();
    // The gamepad: sticks from -1 to 1 with right and up positive, triggers from 0 to 1; all at
    // rest while none is connected. Buttons have edges like keys, and game input held by a
    // full-screen screen holds the pad too (below).
    static bool gamepadConnected();
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);
    static bool GetGamepadButtonUp(GamepadButton button);
    static float GetGamepadAxis(GamepadAxis axis);

    // Drivers: hold or release, or press for one frame.
    static void SetKey(KeyCode key, bool held);
    static void PressKey(KeyCode key);
    static void SetButton(std::string_view name, bool held);
    static void PressButton(std::string_view name);
    static void SetAxis(std::string_view name, float value);
    static void SetMousePosition(Vector2 screen);
    // Not connected: every gamepad button released and every axis at rest.
    static void SetGamepadConnected(bool connected);
    static void SetGamepadButton(GamepadButton button, bool held);
    static void SetGamepadAxis(GamepadAxis axis, float value);  // clamped to the axis's range

    // A full-screen screen over the game (an ad) holds the game's input. While held, every query
    // above answers as if nothing were pressed and every axis reads 0; a key, button or axis that is
    // held when the hold starts, or pressed during it, stays silent after the hold ends until its
    // driver lets it go, so nothing pressed for the screen acts in the game. Pointers are not held:
    // they reach the screen on top through the hit test. Holds nest; Reset ends them all.
    static void HoldGameInput();
    static void ReleaseGameInput();
    static bool gameInputHeld();
    // A key's down edge whether or not game input is held, for the UI's own route of the back key,
    // which presses the topmost back button (the screen's own, while it is up).
    static bool GetKeyDownUnheld(KeyCode key);

    // Start of a frame: takes this frame's edges and releases one-frame presses made before it.
    static void BeginFrame();
    static void Reset();

    // "Escape", "Space", "A", "Alpha1", "UpArrow", ... ; KeyCode::None when unknown.
    static KeyCode KeyFromName(std::string_view name);
    // "A", "LeftShoulder", "DPadUp", ... and "LeftX", "RightY", "LeftTrigger", ...; Count when unknown.
    static GamepadButton GamepadButtonFromName(std::string_view name);
    static GamepadAxis GamepadAxisFromName(std::string_view name);
};

}  // namespace engine
