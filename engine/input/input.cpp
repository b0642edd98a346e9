#include "engine/input/input.h"

#include <array>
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

void Input::BeginFrame() {
    for (State& s : S().keys) Edge(s);
    for (auto& [name, s] : S().buttons) Edge(s);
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

}  // namespace engine
