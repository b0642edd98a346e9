#include "engine/render/game_window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>

#include <algorithm>
#include <string>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/gamepad_events.h"
#include "engine/render/gl_context.h"
#include "engine/render/picture_signature.h"
#include "engine/ui/rect.h"
#include "engine/ui/pointer_events.h"

namespace {
// The display libraries SDL loads (X11, its extensions, the drivers) keep allocations until they
// are unloaded, which LeakSanitizer then reports from an unknown module. Calls into them are made
// under this guard; our own allocations stay checked everywhere else.
#if defined(__SANITIZE_ADDRESS__)
struct DisplayLibraryCall {
    DisplayLibraryCall() { __lsan_disable(); }
    ~DisplayLibraryCall() { __lsan_enable(); }
};
#else
struct DisplayLibraryCall {
    DisplayLibraryCall() {}  // user-provided, so a guard that does nothing is not an unused variable
};
#endif
}  // namespace

namespace engine {

namespace {
constexpr const char* kNoDisplay = "no display to open a window on (set DISPLAY, or play headless with `hallpass run`)";

KeyCode KeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}
}  // namespace

struct GameWindow::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<SceneRenderer> renderer;
    SDL_GameController* pad = nullptr;
    bool videoStarted = false;
    bool padStarted = false;
    bool closeAsked = false;
    bool keys[static_cast<size_t>(KeyCode::Count)] = {};
    // The picture on screen: what it showed, when it was drawn, and whether it must be drawn again.
    uint64_t shownSignature = 0;
    Uint64 shownAt = 0;
    bool redraw = true;
    long drawn = 0, kept = 0;

    bool Held(KeyCode k) const { return keys[static_cast<size_t>(k)]; }

    // The keyboard and the gamepad drive the same virtual axes and buttons; the stronger wins.
    // (Scenes with the joystick package's controls map them to the game's own names as well.)
    void UpdateAxes() {
        using P = GamepadButton;
        const float h = float(Held(KeyCode::RightArrow) || Held(KeyCode::D)) - float(Held(KeyCode::LeftArrow) || Held(KeyCode::A));
        const float v = float(Held(KeyCode::UpArrow) || Held(KeyCode::W)) - float(Held(KeyCode::DownArrow) || Held(KeyCode::S));
        const float padX = Input::GetGamepadAxis(GamepadAxis::LeftX), padY = Input::GetGamepadAxis(GamepadAxis::LeftY);
        const bool padFire = PadHeld(P::X) || Input::GetGamepadAxis(GamepadAxis::RightTrigger) > 0.5f;
        // Written only when they change, so a key pressed for something else does not zero what
        // the on-screen stick holds on the same names.
        const float now[5] = {std::abs(padX) > std::abs(h) ? padX : h, std::abs(padY) > std::abs(v) ? padY : v,
                              float(Held(KeyCode::Space) || PadHeld(P::A)), float(Held(KeyCode::Return) || PadHeld(P::Start)),
                              float(Held(KeyCode::Mouse0) || Held(KeyCode::LeftControl) || padFire)};
        static constexpr const char* names[5] = {"Horizontal", "Vertical", "Jump", "Submit", "Fire1"};
        for (int i = 0; i < 5; ++i) {
            if (now[i] == written[i]) continue;
            written[i] = now[i];
            if (i < 2) Input::SetAxis(names[i], now[i]);
            else Input::SetButton(names[i], now[i] > 0);
        }
    }
    float written[5] = {};

    // What the pad holds now (Input's own reading waits for the next frame's start).
    bool padHeld[static_cast<size_t>(GamepadButton::Count)] = {};
    bool PadHeld(GamepadButton b) const { return padHeld[static_cast<size_t>(b)]; }

    void OpenPad(int index) {
        if (pad || !SDL_IsGameController(index)) return;
        pad = SDL_GameControllerOpen(index);
        if (!pad) return;
        Log::Info(std::string("window: gamepad ") + SDL_GameControllerName(pad));
        Input::SetGamepadConnected(true);
    }

    void SetKey(KeyCode k, bool held) {
        if (k == KeyCode::None) return;
        keys[static_cast<size_t>(k)] = held;
        Input::SetKey(k, held);
        UpdateAxes();
    }

    // Window pixels (top-left origin) to screen points (bottom-left origin).
    Vector2 ToScreen(int x, int y) const {
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        return {x * float(Screen::width()) / w, Screen::height() - (y + 0.5f) * float(Screen::height()) / h};
    }
};

GameWindow::GameWindow() : s_(std::make_unique<State>()) {}
GameWindow::~GameWindow() { Close(); }

std::optional<std::string> GameWindow::Open(const std::string& title, int width, int height) {
    Close();
    // Nothing names a display: say so before the display libraries probe for one (and print their
    // own complaints on the way).
    auto named = [](const char* variable) {
        const char* v = SDL_getenv(variable);
        return v && *v;
    };
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER")) return std::string(kNoDisplay);
    {
        DisplayLibraryCall guard;
        // Only an X display named: ask for X alone, so one that is not there gives one error.
        if (named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            const std::string why = SDL_GetError();
            SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
            std::string which;
            for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
                if (named(variable)) which += std::string(which.empty() ? "" : ", ") + variable + "=" + SDL_getenv(variable);
            return "cannot open a window on the display (" + which + "): " + why;
        }
        s_->videoStarted = true;
        // SDL falls back to drivers that show nothing (offscreen, dummy) when there is no display;
        // a window nobody can see is no window. Asked for by name, they are allowed.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") && !(asked && *asked)) {
            Close();
            return std::string(kNoDisplay);
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        s_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
        if (s_->window) s_->context = SDL_GL_CreateContext(s_->window);
        if (s_->context) {
            SDL_GL_MakeCurrent(s_->window, s_->context);
            // Vertical sync where the driver has it; the loop paces itself either way.
            if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
        }
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            s_->padStarted = true;
            for (int i = 0; i < SDL_NumJoysticks(); ++i) s_->OpenPad(i);
        }
    }
    if (!s_->window || !s_->context) {
        std::string error = std::string(s_->window ? "cannot make an OpenGL 3.3 context: " : "cannot open a window: ") + SDL_GetError();
        Close();
        return error;
    }
    gl::SetWindowContextCurrent(true);
    Screen::SetSize(width, height);
    s_->renderer = std::make_unique<SceneRenderer>(width, height, SceneRenderer::Target::Window);
    if (!s_->renderer->error().empty()) {
        std::string error = s_->renderer->error();
        Close();
        return error;
    }
    s_->closeAsked = false;
    s_->redraw = true;
    s_->drawn = s_->kept = 0;
    return std::nullopt;
}

bool GameWindow::isOpen() const { return s_->window != nullptr; }

bool GameWindow::PumpEvents() {
    if (!s_->window) return false;
    SDL_Event e;
    DisplayLibraryCall guard;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: s_->closeAsked = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) s_->closeAsked = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Screen::SetSize(e.window.data1, e.window.data2);
                    s_->renderer->Resize(e.window.data1, e.window.data2);
                }
                // Uncovered, resized or shown again: what the window held may be gone.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    s_->redraw = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const KeyCode k = KeyOf(e.key.keysym.sym);
                s_->SetKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: s_->OpenPad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (s_->pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s_->pad)) == e.cdevice.which) {
                    SDL_GameControllerClose(s_->pad);
                    s_->pad = nullptr;
                    std::fill(std::begin(s_->padHeld), std::end(s_->padHeld), false);
                    Input::SetGamepadConnected(false);
                    s_->UpdateAxes();
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (ApplyGamepadEvent(e)) s_->UpdateAxes();
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                if (!ApplyGamepadEvent(e)) break;
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                const Uint8 b = e.cbutton.button;
                if (b == SDL_CONTROLLER_BUTTON_A) s_->padHeld[size_t(GamepadButton::A)] = down;
                if (b == SDL_CONTROLLER_BUTTON_X) s_->padHeld[size_t(GamepadButton::X)] = down;
                if (b == SDL_CONTROLLER_BUTTON_START) s_->padHeld[size_t(GamepadButton::Start)] = down;
                // The pad's B and Back are the phone's back key, as Escape is.
                if (b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_BACK) Input::SetKey(KeyCode::Escape, down);
                s_->UpdateAxes();
                break;
            }
            case SDL_MOUSEMOTION: {
                const Vector2 at = s_->ToScreen(e.motion.x, e.motion.y);
                Input::SetMousePosition(at);
                PointerEvents::Move(PointerEvents::kMouse, at);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const Vector2 at = s_->ToScreen(e.button.x, e.button.y);
                Input::SetMousePosition(at);
                if (e.button.button == SDL_BUTTON_LEFT) {
                    s_->SetKey(KeyCode::Mouse0, down);
                    if (down) PointerEvents::Down(PointerEvents::kMouse, at);
                    else PointerEvents::Up(PointerEvents::kMouse, at);
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    s_->SetKey(KeyCode::Mouse1, down);
                }
                break;
            }
            default: break;
        }
    }
    return !s_->closeAsked;
}

void GameWindow::Present() {
    if (!s_->window) return;
    DisplayLibraryCall guard;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s_->window, &w, &h);
    // On a software rasteriser a picture costs several cores; one that would come out the same is
    // not drawn again. The refresh every two seconds covers anything drawn that the signature misses.
    const uint64_t signature = PictureSignature(w, h);
    const Uint64 now = SDL_GetPerformanceCounter();
    const bool stale = now - s_->shownAt >= 2 * SDL_GetPerformanceFrequency();
    if (!s_->redraw && !stale && signature == s_->shownSignature) {
        ++s_->kept;
        return;
    }
    s_->renderer->Draw();
    s_->renderer->PresentToWindow(w, h);
    SDL_GL_SwapWindow(s_->window);
    s_->shownSignature = signature;
    s_->shownAt = now;
    s_->redraw = false;
    ++s_->drawn;
}

long GameWindow::picturesDrawn() const { return s_->drawn; }
long GameWindow::picturesKept() const { return s_->kept; }

const FrameStats* GameWindow::stats() const { return s_->renderer ? &s_->renderer->stats() : nullptr; }

void GameWindow::Close() {
    DisplayLibraryCall guard;
    s_->renderer.reset();
    if (s_->pad) {
        SDL_GameControllerClose(s_->pad);
        Input::SetGamepadConnected(false);
    }
    s_->pad = nullptr;
    std::fill(std::begin(s_->padHeld), std::end(s_->padHeld), false);
    if (s_->padStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s_->padStarted = false;
    if (s_->context) SDL_GL_DeleteContext(s_->context);
    s_->context = nullptr;
    gl::SetWindowContextCurrent(false);
    if (s_->window) SDL_DestroyWindow(s_->window);
    s_->window = nullptr;
    if (s_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s_->videoStarted = false;
    for (bool& k : s_->keys) k = false;
}

}  // namespace engine
