#include "engine/render/game_window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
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
    std::unique_ptr<SceneRenderer> renderer;
    bool videoStarted = false;
    bool closeAsked = false;
    bool keys[static_cast<size_t>(KeyCode::Count)] = {};

    bool Held(KeyCode k) const { return keys[static_cast<size_t>(k)]; }

    void UpdateAxes() {
        const float h = float(Held(KeyCode::RightArrow) || Held(KeyCode::D)) - float(Held(KeyCode::LeftArrow) || Held(KeyCode::A));
        const float v = float(Held(KeyCode::UpArrow) || Held(KeyCode::W)) - float(Held(KeyCode::DownArrow) || Held(KeyCode::S));
        Input::SetAxis("Horizontal", h);
        Input::SetAxis("Vertical", v);
        Input::SetButton("Jump", Held(KeyCode::Space));
        Input::SetButton("Submit", Held(KeyCode::Return));
        Input::SetButton("Fire1", Held(KeyCode::Mouse0) || Held(KeyCode::LeftControl));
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
    {
        DisplayLibraryCall guard;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("cannot start the display: ") + SDL_GetError();
        s_->videoStarted = true;
        s_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE);
    }
    if (!s_->window) {
        std::string error = std::string("cannot open a window: ") + SDL_GetError();
        Close();
        return error;
    }
    Screen::SetSize(width, height);
    s_->renderer = std::make_unique<SceneRenderer>(width, height);
    if (!s_->renderer->error().empty()) {
        std::string error = s_->renderer->error();
        Close();
        return error;
    }
    s_->closeAsked = false;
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
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const KeyCode k = KeyOf(e.key.keysym.sym);
                s_->SetKey(k, e.type == SDL_KEYDOWN);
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
    s_->renderer->Draw();
    DisplayLibraryCall guard;
    SDL_Surface* target = SDL_GetWindowSurface(s_->window);
    if (!target) {
        Log::Error(std::string("window: no surface to draw on: ") + SDL_GetError());
        return;
    }
    SDL_BlitScaled(s_->renderer->surface(), nullptr, target, nullptr);
    SDL_UpdateWindowSurface(s_->window);
}

void GameWindow::Close() {
    s_->renderer.reset();
    DisplayLibraryCall guard;
    if (s_->window) SDL_DestroyWindow(s_->window);
    s_->window = nullptr;
    if (s_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s_->videoStarted = false;
    for (bool& k : s_->keys) k = false;
}

}  // namespace engine
