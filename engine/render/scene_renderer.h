#pragma once
// The picture of what the game shows, drawn with OpenGL 3.3 core: every camera of the active scene
// in 3D (render-texture cameras first, then the screen's, each in depth order), then every canvas
// over it with real text, then the frame's immediate-mode labels. Headless it draws through the
// EGL context of gl_context.h and reads the picture back for snapshots; in a window it draws into
// the window's context and shows the picture there.
//
// Per camera: the directional light's shadow map (quality_settings.h), opaque meshes batched by
// mesh x material with one instanced draw each, world-space sprites, particles and lines, then
// transparent meshes farthest first. Renderers outside the camera's view (by their bounds) or on
// layers its culling mask leaves out are not drawn.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Surface;

namespace engine {

struct FrameStats {
    int drawCalls = 0;      // 3D draws of this frame (shadow passes included), UI excluded
    int instances = 0;      // meshes drawn
    long triangles = 0;     // triangles drawn by them
    int culled = 0;         // renderers left out by the view
    int uiDrawCalls = 0;
    int shadowMapSize = 0;  // the shadow map's side, read back from the texture; 0 without shadows
    int samples = 0;        // samples per pixel of the 3D view, read back from its framebuffer
    int sceneWidth = 0, sceneHeight = 0;  // the 3D view's size (render scale applied)
};

class SceneRenderer {
public:
    enum class Target { Headless, Window };
    // Headless makes (or reuses) the EGL context; Window uses the context current now.
    SceneRenderer(int width, int height, Target target = Target::Headless);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Empty when the renderer could be set up, else what failed.
    const std::string& error() const;
    int width() const;
    int height() const;
    void Resize(int width, int height);

    // Draws the current World. Headless, the picture is read back into surface().
    void Draw();
    // Draws nothing but a cleared picture (the baseline of the rendering benchmark).
    void Clear();
    // Shows the last picture in the window's default framebuffer (Window target).
    void PresentToWindow(int windowWidth, int windowHeight);
    const FrameStats& stats() const;
    // The last picture, ARGB8888 rows from the top (headless).
    SDL_Surface* surface() const;
    // Pixel (x, y) of the last picture, y from the top: r, g, b, a.
    std::array<uint8_t, 4> PixelAt(int x, int y) const;
    // Writes the last picture as a PNG; an error text on failure.
    std::optional<std::string> WritePng(const std::filesystem::path& file) const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

// Draws the current World at the screen size and writes it to `file` (the snapshot writer).
std::optional<std::string> WriteSnapshot(const std::filesystem::path& file);

}  // namespace engine
