/*
 * Turns the raw input that drivers push in between frames into the held, down and up states the
 * game reads. The setters record what a driver says, and BeginFrame then samples every key and
 * button once and fixes their edges for the frame. Axes and the mouse position skip that step and
 * are read live. Holds of game input hide keys, buttons and axes from the normal getters, and
 * whatever was held during a hold stays hidden until it is let go. All of it sits in one static
 * state, shared by every World.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/subsystem.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct State {
    bool held = false;        // what the drivers say now
    bool silent = false;      // held across a hold of game input: not seen until let go
    bool wasHeld = false;     // what the game sees, as of the previous frame start
    bool down = false, up = false;
    bool pulse = false;       // pressed for one frame: release after this frame's start
    bool rawWasHeld = false, rawDown = false;  // the same, hold or not
    // Pressed since the last frame start (seen by the game / hold or not): a finger that goes down
    // and up between two frames still makes one press.
    bool pressed = false, rawPressed = false;
    bool tap = false;         // this frame shows such a press: down, held and up at once
};

// An axis has no edges to compute, so only its latest value and its silence are kept.
struct Axis {
    float value = 0;
    bool silent = false;
};

struct InputState {
    std::array<State, static_cast<size_t>(KeyCode::Count)> keys;
    std::map<std::string, State, std::less<>> buttons;
    std::map<std::string, Axis, std::less<>> axes;
    Vector2 mouse{0, 0};
    // Open holds, counted so that overlapping holders nest: game input returns when the last one
    // releases.
    int holds = 0;
    bool padConnected = false;
    std::array<State, static_cast<size_t>(GamepadButton::Count)> padButtons;
    std::array<Axis, static_cast<size_t>(GamepadAxis::Count)> padAxes{};
};

InputState& S() {
    static InputState state;
    return state;
}

bool Holding() { return S().holds > 0; }

// Must run once per frame: it compares with the previous frame's wasHeld and then overwrites it,
// so a second call would turn a fresh down edge into a plain hold.
void Edge(State& s) {
    s.rawDown = (s.held || s.rawPressed) && !s.rawWasHeld;
    s.rawWasHeld = s.held;
    const bool seen = s.held && !s.silent && !Holding();
    // Let go again before this frame: shown for this one frame, so the press acts exactly once.
    s.tap = !seen && !s.wasHeld && s.pressed && !Holding();
    s.down = (seen && !s.wasHeld) || s.tap;
    s.up = (!seen && s.wasHeld) || s.tap;
    // A tap leaves this false, so its up edge is not reported again next frame.
    s.wasHeld = seen;
    s.pressed = s.rawPressed = false;
    // For PressKey, frame 1 gives down and held, then held drops here; frame 2 finds wasHeld set
    // and gives up.
    if (s.pulse) {
        s.pulse = false;
        s.held = false;  // seen as held for this one frame; up edge next frame
        // No driver call reports this release, so the silence has to end here. Otherwise a pulse
        // made during a hold would also hide the next press after it.
        s.silent = false;
    }
}

// A driver's new state: let go ends the silence; pressed while held starts it.
void Drive(State& s, bool held, bool pulse) {
    // Only a change from up to down counts as a press, so a driver may repeat held = true each
    // frame.
    if (held && !s.held) {
        s.rawPressed = true;
        // A press made during a hold reaches only the raw edge, never the game's.
        if (!Holding()) s.pressed = true;
    }
    s.held = held;
    // The latest call decides: SetKey(k, true) after PressKey in the same frame cancels the
    // automatic release.
    s.pulse = pulse;
    if (!held) s.silent = false;
    else if (Holding()) s.silent = true;
}

// Held as the game sees it this frame.
bool Seen(const State& s) { return !Holding() && (s.wasHeld || s.tap); }

// Idle inputs are left alone: a silent flag on them would swallow their first press after the
// hold.
void Silence(State& s) {
    if (s.held) s.silent = true;
}

// Lookup for the getters: an unknown name gives nullptr, which they report as not pressed, and
// adds no entry.
const State* Button(std::string_view name) {
    auto it = S().buttons.find(name);
    return it == S().buttons.end() ? nullptr : &it->second;
}

// Lookup for the drivers: a name comes into being the first time it is driven.
State& ButtonMut(std::string_view name) {
    auto it = S().buttons.find(name);
    if (it == S().buttons.end()) it = S().buttons.emplace(std::string(name), State{}).first;
    return it->second;
}

class InputFrame : public Subsystem {
public:
    // Constructing the subsystem clears the shared state, so held keys and open holds from an
    // earlier World don't carry over.
    InputFrame() { Input::Reset(); }
    void BeginFrame() override { Input::BeginFrame(); }
};
SubsystemRegistrar inputKind{"input", -200, [](World&) { return std::make_unique<InputFrame>(); }};

}  // namespace

// A hold that starts in the middle of a frame silences the rest of it too.
bool Input::GetKey(KeyCode k) { return Seen(S().keys[static_cast<size_t>(k)]); }
bool Input::GetKeyDown(KeyCode k) { return !Holding() && S().keys[static_cast<size_t>(k)].down; }
bool Input::GetKeyUp(KeyCode k) { return !Holding() && S().keys[static_cast<size_t>(k)].up; }
// Reads the raw edge, so it also answers while game input is held.
bool Input::GetKeyDownUnheld(KeyCode k) { return S().keys[static_cast<size_t>(k)].rawDown; }
bool Input::GetButton(std::string_view name) {
    const State* s = Button(name);
    return s && Seen(*s);
}
bool Input::GetButtonDown(std::string_view name) {
    const State* s = Button(name);
    return !Holding() && s && s->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const State* s = Button(name);
    return !Holding() && s && s->up;
}
float Input::GetAxis(std::string_view name) {
    auto it = S().axes.find(name);
    if (it == S().axes.end() || Holding() || it->second.silent) return 0.0f;
    return it->second.value;
}
bool Input::GetMouseButton(int b) { return GetKey(b == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(b == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1); }
// Not affected by holds, unlike the buttons and axes.
Vector2 Input::mousePosition() { return S().mouse; }
bool Input::gamepadConnected() { return S().padConnected; }
bool Input::GetGamepadButton(GamepadButton b) {
    // The range check comes first because GamepadButtonFromName gives Count for an unknown name,
    // one past the end of the array.
    return b < GamepadButton::Count && Seen(S().padButtons[static_cast<size_t>(b)]);
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    return !Holding() && b < GamepadButton::Count && S().padButtons[static_cast<size_t>(b)].down;
}
bool Input::GetGamepadButtonUp(GamepadButton b) {
    return !Holding() && b < GamepadButton::Count && S().padButtons[static_cast<size_t>(b)].up;
}
float Input::GetGamepadAxis(GamepadAxis a) {
    if (a >= GamepadAxis::Count || Holding()) return 0.0f;
    const Axis& axis = S().padAxes[static_cast<size_t>(a)];
    return axis.silent ? 0.0f : axis.value;
}

void Input::SetKey(KeyCode k, bool held) { Drive(S().keys[static_cast<size_t>(k)], held, false); }
void Input::PressKey(KeyCode k) { Drive(S().keys[static_cast<size_t>(k)], true, true); }
void Input::SetButton(std::string_view name, bool held) { Drive(ButtonMut(name), held, false); }
void Input::PressButton(std::string_view name) { Drive(ButtonMut(name), true, true); }
void Input::SetAxis(std::string_view name, float value) {
    auto it = S().axes.find(name);
    if (it == S().axes.end()) it = S().axes.emplace(std::string(name), Axis{}).first;
    Axis& a = it->second;
    a.value = value;
    // A stick is let go at its centre.
    if (value == 0) a.silent = false;
    else if (Holding()) a.silent = true;
}

// Each call needs its own ReleaseGameInput. Inputs held right now are marked silent, so a key kept
// down through the hold doesn't show as a new press afterwards.
void Input::HoldGameInput() {
    InputState& st = S();
    ++st.holds;
    for (State& s : st.keys) Silence(s);
    for (auto& [name, s] : st.buttons) Silence(s);
    for (auto& [name, a] : st.axes)
        if (a.value != 0) a.silent = true;
    for (State& s : st.padButtons) Silence(s);
    for (Axis& a : st.padAxes)
        if (a.value != 0) a.silent = true;
}

void Input::ReleaseGameInput() {
    // A surplus release, such as one arriving after Reset, is ignored, so the count can't go
    // negative and cancel out a later hold.
    if (S().holds > 0) --S().holds;
}

bool Input::gameInputHeld() { return Holding(); }
void Input::SetMousePosition(Vector2 p) { S().mouse = p; }
void Input::SetGamepadConnected(bool connected) {
    S().padConnected = connected;
    if (connected) return;
    // Unplugging lets go of each button through Drive, so one the game saw as held still gets its
    // up edge at the next frame start.
    for (State& b : S().padButtons) Drive(b, false, false);
    S().padAxes.fill(Axis{});
}
void Input::SetGamepadButton(GamepadButton b, bool held) {
    if (b < GamepadButton::Count) Drive(S().padButtons[static_cast<size_t>(b)], held, false);
}
void Input::SetGamepadAxis(GamepadAxis a, float value) {
    // A NaN would pass through the clamp, so non-finite values are dropped and the last good one
    // stays.
    if (a >= GamepadAxis::Count || !std::isfinite(value)) return;
    const bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
    Axis& axis = S().padAxes[static_cast<size_t>(a)];
    // Triggers run from 0 to 1 and sticks from -1 to 1: -0.3 becomes 0 on a trigger, which also
    // counts as let go.
    axis.value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    if (axis.value == 0) axis.silent = false;  // let go at its rest
    else if (Holding()) axis.silent = true;
}

void Input::BeginFrame() {
    for (State& s : S().keys) Edge(s);
    for (auto& [name, s] : S().buttons) Edge(s);
    for (State& s : S().padButtons) Edge(s);
}

void Input::Reset() { S() = InputState{}; }

KeyCode Input::KeyFromName(std::string_view name) {
    static const std::map<std::string, KeyCode, std::less<>> names = [] {
        std::map<std::string, KeyCode, std::less<>> m{
            {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space}, {"Return", KeyCode::Return},
            {"Tab", KeyCode::Tab}, {"Backspace", KeyCode::Backspace}, {"LeftShift", KeyCode::LeftShift},
            {"LeftControl", KeyCode::LeftControl}, {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
            {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow}, {"Mouse0", KeyCode::Mouse0},
            {"Mouse1", KeyCode::Mouse1}};
        // Relies on the letters being consecutive in KeyCode: i = 2 maps "C" to A + 2. The digits
        // below need the same from Alpha0.
        for (int i = 0; i < 26; ++i)
            m.emplace(std::string(1, char('A' + i)), static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
        for (int i = 0; i < 10; ++i)
            m.emplace("Alpha" + std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
        return m;
    }();
    auto it = names.find(name);
    // Matching is exact and case-sensitive; unknown names give None.
    return it == names.end() ? KeyCode::None : it->second;
}

GamepadButton Input::GamepadButtonFromName(std::string_view name) {
    // The position in this table is cast to the enum, so the order must match GamepadButton. A
    // name not found yields the table's size, which is Count.
    static constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> names{
        "A", "B", "X", "Y", "Back", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
        "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
    const auto it = std::find(names.begin(), names.end(), name);
    return static_cast<GamepadButton>(it - names.begin());
}

GamepadAxis Input::GamepadAxisFromName(std::string_view name) {
    // Same scheme as the buttons: the order must follow GamepadAxis, and an unknown name gives
    // Count, which the axis getter reads as 0 and the setter ignores.
    static constexpr std::array<std::string_view, static_cast<size_t>(GamepadAxis::Count)> names{
        "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
    const auto it = std::find(names.begin(), names.end(), name);
    return static_cast<GamepadAxis>(it - names.begin());
}

}  // namespace engine
