#pragma once
// The open-world packages in the demo: the town scene (assets/scenes/town.json) played through
// input only — the stick steers the player to the enemy, the attack button fights it, the drink
// and map buttons are tapped — told as transcript lines, with PNG snapshots.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunTownShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
