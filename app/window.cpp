#include "app/window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/game_window.h"

namespace hallpass::app {

int RunWindow(const RunOptions& o, std::ostream& out) {
    if (!o.assets.empty()) engine::Assets::SetRoot(o.assets);
    // The window first: without a display there is nothing to play on, and one line says so.
    engine::GameWindow window;
    if (auto err = window.Open("hallpass", 1280, 720)) {
        out << "play: " << *err << "\n";
        return 1;
    }
    engine::World world(o.seed);
    if (!engine::SceneManager::LoadBuildList()) {
        out << "play: cannot read the build list\n";
        return 2;
    }
    std::string sceneError;
    const std::optional<int> scene = ResolveScene(o, sceneError);
    if (!scene) {
        out << "play: " << sceneError << "\n";
        return 2;
    }
    if (auto err = engine::SceneManager::LoadSceneNow(*scene)) {
        out << "play: " << *err << "\n";
        return 2;
    }
    engine::Log::SetEcho(true);
    engine::AudioDevice sound;  // silent, with a line in the log, where the machine has no device
    sound.Open();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        if (!window.PumpEvents() || world.quitRequested()) break;
        const int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 60;
        const Uint64 now = SDL_GetPerformanceCounter();
        // Real time, but never a huge step after a stall (a dragged window, a breakpoint).
        const float dt = static_cast<float>(std::min((now - last) / frequency, 0.1));
        last = now;
        world.Frame(frame == 0 ? 1.0f / fps : dt);
        window.Present();
        // Sleep out the rest of the frame (vertical sync may already have waited for some of it).
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        const double wait = 1.0 / fps - spent;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    engine::Log::Info("window: " + std::to_string(window.picturesDrawn()) + " pictures drawn, " +
                      std::to_string(window.picturesKept()) + " frames kept the picture before");
    engine::Log::SetEcho(false);
    world.NotifyQuit();
    sound.Close();
    window.Close();
    return 0;
}

}  // namespace hallpass::app
