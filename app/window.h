#pragma once
// Playing in a window: the options' scene (build index) runs at the target frame rate (60 unless
// the game sets one), drawn each frame, driven by keyboard and mouse (engine/render/game_window.h).
#include <ostream>

#include "app/headless.h"

namespace hallpass::app {

// Runs until the window closes, the game quits, or `options.frames` frames have
// run (a negative count: no limit). Exit code.
int RunWindow(const RunOptions& options, std::ostream& out);

}  // namespace hallpass::app
