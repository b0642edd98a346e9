#pragma once
// The headless OpenGL context: EGL on Mesa's surfaceless platform, drawn by its software
// rasteriser, so snapshots, tests and CI need no display. Made once per process on first use and
// kept for its lifetime; a window brings its own context instead (game_window.h).
#include <optional>
#include <string>

namespace engine::gl {

// Makes the headless context current; an error text when the machine cannot make one.
std::optional<std::string> UseHeadlessContext();
// True once the headless context is the current one.
bool HeadlessContextCurrent();
// Marks a context made elsewhere (the window's) as current, so the headless one stays out of it.
void SetWindowContextCurrent(bool current);
bool WindowContextCurrent();

}  // namespace engine::gl
