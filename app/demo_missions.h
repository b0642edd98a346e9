#pragma once
// The mission loop in the demo: the shipped main scene from a fresh install, played through input
// only — play, mission 1 at once, its trigger and its enemies, the win panel and its reward, the
// next marker and its offer, a timed mission run out, its failure and the try-again that passes
// it — told as transcript lines, with PNG snapshots of the 3D view at each step.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunMissionsShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
