#pragma once
// A desktop window that shows the renderer's picture and feeds the keyboard and mouse to Input and
// the UI:
//   arrows / WASD   the "Horizontal" and "Vertical" axes (and their keys)
//   Space           "Jump";  Return "Submit";  left mouse or left Ctrl "Fire1"
//   a gamepad       (SDL's game controller API) the same: left stick the two axes, A "Jump",
//                   X or the right trigger "Fire1", Start "Submit", B or Back the back key
//   left mouse      the pointer -1 of engine/ui/pointer_events.h: down, drag, up, click, hover
//   Escape          the back key (engine/ui/back_button.h); it never closes the window
//   closing the window asks it to close.
#include <memory>
#include <optional>
#include <string>

#include "engine/render/scene_renderer.h"

namespace engine {

class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window (the screen size becomes its size); an error text when there is no display.
    std::optional<std::string> Open(const std::string& title, int width, int height);
    bool isOpen() const;
    // Handles the events that arrived since the last call. False once the window was asked to close.
    bool PumpEvents();
    // Draws the current World through its OpenGL 3.3 context and shows it, when its picture has
    // changed (picture_signature.h), the window was uncovered or resized, or two seconds have passed;
    // otherwise the window keeps showing the last picture and nothing is rasterised.
    void Present();
    // Pictures drawn and frames that kept the last one, since the window opened.
    long picturesDrawn() const;
    long picturesKept() const;
    // What the last frame drew; nullptr while closed.
    const FrameStats* stats() const;
    void Close();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
