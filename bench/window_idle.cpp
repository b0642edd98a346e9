// The window idle in the main menu on Mesa's software rasteriser (under a virtual display of its
// own when there is none): CPU seconds of the whole process (the rasteriser's threads included)
// per wall second, run as the window loop runs (events, a frame, the picture, sleep to 60 Hz).
// The baseline, in the same run: the same loop with a UI image changing colour every frame, so
// every frame's picture is drawn. From the two, the cost of one picture, and the idle cost beyond
// the pictures it still draws (one every two seconds).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <SDL.h>

#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/render/game_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/statics_.h"

namespace {

using namespace engine;

// Xvfb of our own when no display is named, stopped at the end.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Ensure() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
        if (::access("/usr/bin/Xvfb", X_OK) != 0) return false;
        for (int n = 150 + ::getpid() % 40; n < 240; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            const std::string display = ":" + std::to_string(n);
            pid_ = ::fork();
            if (pid_ == 0) {
                ::execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists(socket)) {
                    ::setenv("DISPLAY", display.c_str(), 1);
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            return false;
        }
        return false;
    }

private:
    pid_t pid_ = -1;
};

double ProcessCpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Span {
    double cores = 0, picturesPerSecond = 0;
};

// The window loop for `seconds`; `each` runs before every frame.
Span Loop(World& world, GameWindow& window, double seconds, const std::function<void()>& each) {
    const double cpu0 = ProcessCpuSeconds(), wall0 = WallSeconds();
    const long drawn0 = window.picturesDrawn();
    double last = wall0;
    while (WallSeconds() - wall0 < seconds) {
        window.PumpEvents();
        each();
        const double now = WallSeconds();
        world.Frame(static_cast<float>(std::min(now - last, 0.1)));
        last = now;
        window.Present();
        const double wait = 1.0 / 60 - (WallSeconds() - now);
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    const double wall = WallSeconds() - wall0;
    return {(ProcessCpuSeconds() - cpu0) / wall, (window.picturesDrawn() - drawn0) / wall};
}

void BM_WindowIdleMenu(benchmark::State& state) {
    static VirtualDisplay display;  // one for every repetition
    if (!display.Ensure()) {
        state.SkipWithError("no display, and no Xvfb to start one");
        return;
    }
    statics_::ResetToLaunchValues();
    statics_::bd_mainMenuFirst = true;  // as the loader leaves it: the main scene opens on its menu
    World world;
    GameWindow window;
    // A display just started may not take clients for a moment.
    std::optional<std::string> err;
    for (int attempt = 0; attempt < 10 && (err = window.Open("hallpass idle", 1280, 720)); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (err) {
        state.SkipWithError(err->c_str());
        return;
    }
    if (!SceneManager::LoadBuildList() || SceneManager::LoadSceneNow(1)) {
        state.SkipWithError("the main scene does not load");
        return;
    }
    // A mark in a corner whose colour the baseline changes every frame.
    GameObject* canvas = world.CreateObject("BenchCanvas");
    canvas->AddComponent<Canvas>()->sortingOrder = -100;
    GameObject* mark = world.CreateObject("Mark", &canvas->transform());
    mark->AddComponent<RectTransform>()->sizeDelta = {4, 4};
    auto* image = mark->AddComponent<Image>();
    Loop(world, window, 3, [] {});  // past the loading panel
    Span idle, busy;
    for (auto _ : state) {
        idle = Loop(world, window, 20, [] {});
        int frame = 0;
        busy = Loop(world, window, 10, [&] { image->color = (++frame % 2) ? Colors::white : Colors::black; });
    }
    const double perPicture = (busy.cores - idle.cores) / (busy.picturesPerSecond - idle.picturesPerSecond);
    state.counters["idle_cores"] = idle.cores;
    state.counters["idle_pictures_per_s"] = idle.picturesPerSecond;
    state.counters["every_frame_cores"] = busy.cores;
    state.counters["every_frame_pictures_per_s"] = busy.picturesPerSecond;
    state.counters["cpu_s_per_picture"] = perPicture;
    state.counters["idle_beyond_pictures_cores"] = idle.cores - idle.picturesPerSecond * perPicture;
    window.Close();
}
BENCHMARK(BM_WindowIdleMenu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
