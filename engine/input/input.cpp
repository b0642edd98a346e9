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
    bool wasHeld = false;     // as of the previous frame start
    bool down = false, up = false;
    bool pulse = false;       // pressed for one frame: release after this frame's start
};

struct InputState {
    std::array<State, static_cast<size_t>(KeyCode::Count)> keys;
    std::map<std::string, State, std::less<>> buttons;
    std::map<std::string, float, std::less<>> axes;
    Vector2 mouse{0, 0};
    bool padConnected = false;
    std::array<State, static_cast<size_t>(GamepadButton::Count)> padButtons;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> padAxes{};
};

InputState& S() {
    static InputState state;
    return state;
}

void Edge(State& s) {
    s.down = s.held && !s.wasHeld;
    s.up = !s.held && s.wasHeld;
    s.wasHeld = s.held;
    if (s.pulse) {
        s.pulse = false;
        s.held = false;  // seen as held for this one frame; up edge next frame
    }
}

const State* Button(std::string_view name) {
    auto it = S().buttons.find(name);
    return it == S().buttons.end() ? nullptr : &it->second;
}

State& ButtonMut(std::string_view name) {
    auto it = S().buttons.find(name);
    if (it == S().buttons.end()) it = S().buttons.emplace(std::string(name), State{}).first;
    return it->second;
}

class InputFrame : public Subsystem {
public:
    InputFrame() { Input::Reset(); }
    void BeginFrame() override { Input::BeginFrame(); }
};
SubsystemRegistrar inputKind{"input", -200, [](World&) { return std::make_unique<InputFrame>(); }};

}  // namespace

bool Input::GetKey(KeyCode k) {
    const State& s = S().keys[static_cast<size_t>(k)];
    return s.wasHeld;
}
bool Input::GetKeyDown(KeyCode k) { return S().keys[static_cast<size_t>(k)].down; }
bool Input::GetKeyUp(KeyCode k) { return S().keys[static_cast<size_t>(k)].up; }
bool Input::GetButton(std::string_view name) {
    const State* s = Button(name);
    return s && s->wasHeld;
}
bool Input::GetButtonDown(std::string_view name) {
    const State* s = Button(name);
    return s && s->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const State* s = Button(name);
    return s && s->up;
}
float Input::GetAxis(std::string_view name) {
    auto it = S().axes.find(name);
    return it == S().axes.end() ? 0.0f : it->second;
}
bool Input::GetMouseButton(int b) { return GetKey(b == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(b == 0 ? KeyCode::Mouse0 : KeyCode::Mouse1); }
Vector2 Input::mousePosition() { return S().mouse; }
bool Input::gamepadConnected() { return S().padConnected; }
bool Input::GetGamepadButton(GamepadButton b) {
    return b < GamepadButton::Count && S().padButtons[static_cast<size_t>(b)].wasHeld;
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    return b < GamepadButton::Count && S().padButtons[static_cast<size_t>(b)].down;
}
bool Input::GetGamepadButtonUp(GamepadButton b) {
    return b < GamepadButton::Count && S().padButtons[static_cast<size_t>(b)].up;
}
float Input::GetGamepadAxis(GamepadAxis a) { return a < GamepadAxis::Count ? S().padAxes[static_cast<size_t>(a)] : 0.0f; }

void Input::SetKey(KeyCode k, bool held) {
    State& s = S().keys[static_cast<size_t>(k)];
    s.held = held;
    s.pulse = false;
}
void Input::PressKey(KeyCode k) {
    State& s = S().keys[static_cast<size_t>(k)];
    s.held = true;
    s.pulse = true;
}
void Input::SetButton(std::string_view name, bool held) {
    State& s = ButtonMut(name);
    s.held = held;
    s.pulse = false;
}
void Input::PressButton(std::string_view name) {
    State& s = ButtonMut(name);
    s.held = true;
    s.pulse = true;
}
void Input::SetAxis(std::string_view name, float value) {
    auto it = S().axes.find(name);
    if (it == S().axes.end()) {
        S().axes.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}
void Input::SetMousePosition(Vector2 p) { S().mouse = p; }
void Input::SetGamepadConnected(bool connected) {
    S().padConnected = connected;
    if (connected) return;
    for (State& b : S().padButtons) b.held = b.pulse = false;
    S().padAxes.fill(0.0f);
}
void Input::SetGamepadButton(GamepadButton b, bool held) {
    if (b >= GamepadButton::Count) return;
    State& s = S().padButtons[static_cast<size_t>(b)];
    s.held = held;
    s.pulse = false;
}
void Input::SetGamepadAxis(GamepadAxis a, float value) {
    if (a >= GamepadAxis::Count || !std::isfinite(value)) return;
    const bool trigger = a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
    S().padAxes[static_cast<size_t>(a)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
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
        for (int i = 0; i < 26; ++i)
            m.emplace(std::string(1, char('A' + i)), static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
        for (int i = 0; i < 10; ++i)
            m.emplace("Alpha" + std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
        return m;
    }();
    auto it = names.find(name);
    return it == names.end() ? KeyCode::None : it->second;
}

GamepadButton Input::GamepadButtonFromName(std::string_view name) {
    static constexpr std::array<std::string_view, static_cast<size_t>(GamepadButton::Count)> names{
        "A", "B", "X", "Y", "Back", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
        "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
    const auto it = std::find(names.begin(), names.end(), name);
    return static_cast<GamepadButton>(it - names.begin());
}

GamepadAxis Input::GamepadAxisFromName(std::string_view name) {
    static constexpr std::array<std::string_view, static_cast<size_t>(GamepadAxis::Count)> names{
        "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
    const auto it = std::find(names.begin(), names.end(), name);
    return static_cast<GamepadAxis>(it - names.begin());
}

}  // namespace engine
