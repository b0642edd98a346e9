#pragma once
// The engine showcase of the demo: physics contacts, a walking agent, an animator with events and
// the round event bus, in one small scene (assets/scenes/showcase.json), told as transcript lines.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
