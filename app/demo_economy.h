#pragma once
// The economy in the demo: a fresh install's daily bonus, the inventory (a weapon bought with
// exactly enough cash and equipped, the cash video, a drink bought, an item unlocked by a
// rewarded video), a character bought and selected, and a relaunch 23 h 01 later that offers
// day 2 — through taps only, with the device clock moved as a user's would be.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunEconomyShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
