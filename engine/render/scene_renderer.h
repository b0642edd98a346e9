#pragma once
// The picture of what the game shows: the active scene from above and every canvas over it, with
// the frame's immediate-mode labels on top. Drawn in software into an SDL surface, so it needs no
// display; the window shows the same surface.
//
// The scene: 3D renderers by their footprint in the x-z plane (+z up the picture), 2D sprites in the
// x-y plane, both centred on the main camera's position at the camera's scale (camera.h); a camera
// that is orthographic puts lines and particles in the x-y plane too.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

class SceneRenderer {
public:
    SceneRenderer(int width, int height);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Empty when the renderer could be set up, else what failed.
    const std::string& error() const;
    int width() const;
    int height() const;
    void Resize(int width, int height);

    // Draws the current World into the surface.
    void Draw();
    // Clears the surface to one colour (the baseline of the rendering benchmark).
    void Clear();
    SDL_Surface* surface() const;
    // Writes the surface as a PNG; an error text on failure.
    std::optional<std::string> WritePng(const std::filesystem::path& file) const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// Draws the current World at the screen size and writes it to `file` (the snapshot writer).
std::optional<std::string> WriteSnapshot(const std::filesystem::path& file);

}  // namespace engine
