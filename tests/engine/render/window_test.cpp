// The window opens on a display, shows frames of a scene, takes a click, draws again only what
// changed, and closes. Without a display it starts a virtual one (Xvfb); where none can be started
// the test is skipped. The window
// runs in a child process: the X client libraries keep allocations for the life of a process (and
// are unloaded by SDL before the leak checker could name them), so the child leaves with _exit.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/game_window.h"
#include "engine/render/renderers.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// A virtual display of our own, stopped at the end.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // True when a display can be used: the one we have, or a virtual one started now.
    bool Ensure(std::string& why) {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
        if (::access("/usr/bin/Xvfb", X_OK) != 0) {
            why = "no DISPLAY and no Xvfb to start one";
            return false;
        }
        for (int n = 90 + ::getpid() % 50; n < 200; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string display = ":" + std::to_string(n);
            pid_ = ::fork();
            if (pid_ == 0) {
                ::execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (pid_ < 0) break;
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists(socket)) {
                    ::setenv("DISPLAY", display.c_str(), 1);
                    return true;
                }
                if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            if (pid_ > 0) {
                ::kill(pid_, SIGTERM);
                ::waitpid(pid_, nullptr, 0);
                pid_ = -1;
            }
        }
        why = "no DISPLAY, and Xvfb could not be started";
        return false;
    }

private:
    pid_t pid_ = -1;
};

// The smoke run in the child: 0 when all went well, else the number of the step that failed
// (a negative number: no window could be opened).
int WindowSmoke() {
    World world;
    GameObject* eye = world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    world.CreateObject("Box")->AddComponent<MeshRenderer>()->color = Colors::red;
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* buttonObject = world.CreateObject("Button", &canvas->transform());
    auto* rt = buttonObject->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {200, 100};
    buttonObject->AddComponent<Image>();
    int clicks = 0;
    buttonObject->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    GameWindow window;
    if (window.Open("hallpass test", 640, 360)) return -1;
    if (!window.isOpen() || Screen::width() != 640) return 1;
    for (int i = 0; i < 5; ++i) {
        if (!window.PumpEvents()) return 2;
        world.Frame();
        window.Present();
    }
    // A left click (press and release) at the window's top-left corner lands on the button
    // (top-left anchored).
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 20;
        e.button.y = 20;
        SDL_PushEvent(&e);
    }
    SDL_Event escape{};  // the back key: with no back button shown it does nothing, and never closes
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RIGHT;
    SDL_PushEvent(&key);
    if (!window.PumpEvents()) return 3;
    world.Frame();
    if (clicks != 1) return 4;
    if (Input::GetAxis("Horizontal") != 1) return 5;
    // Nothing drawn changes: the window keeps its picture; a colour changes: it draws one.
    window.Present();
    const long drawn = window.picturesDrawn();
    for (int i = 0; i < 5; ++i) {
        world.Frame();
        window.Present();
    }
    if (window.picturesDrawn() != drawn || window.picturesKept() < 5) return 8;
    GameObject::Find("Box")->GetComponent<MeshRenderer>()->color = Colors::blue;
    world.Frame();
    window.Present();
    if (window.picturesDrawn() != drawn + 1) return 9;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    if (window.PumpEvents()) return 6;  // closing the window asks the loop to end
    window.Close();
    if (window.isOpen()) return 7;
    return 0;
}

TEST(WindowTest, OpensShowsFramesTakesAClickAndCloses) {
    VirtualDisplay display;
    std::string why;
    if (!display.Ensure(why)) GTEST_SKIP() << "window smoke test skipped: " << why;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int code = WindowSmoke();
        ::_exit(code < 0 ? 100 : code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the window run crashed";
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "window smoke test skipped: no window could be opened on the display";
    const char* steps[] = {"", "the window did not open at its size", "frames did not run", "events after the click",
                           "the click did not reach the button", "the arrow key did not move the axis",
                           "closing the window did not end the loop", "the window did not close",
                           "a picture that did not change was drawn again", "a changed picture was not drawn"};
    const int code = WEXITSTATUS(status);
    EXPECT_EQ(code, 0) << (code > 0 && code < 10 ? steps[code] : "unknown failure");
}

}  // namespace
}  // namespace engine
