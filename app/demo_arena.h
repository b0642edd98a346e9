#pragma once
// The wave arena in the demo: the arena scene's rounds one after another, told as transcript
// lines (texts on screen, turrets firing, enemies dying and dropping collectibles, the boss, the
// end of all rounds), with PNG snapshots. The player is walked to the round-end ring by the
// stick's axes only.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunArenaShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
