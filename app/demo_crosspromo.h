#pragma once
// The demo's cross-promotion chapter: a launch on its own loopback server whose ad network has no
// interstitial to fill. The promoted games' icons rotate over the menu, play shows the maker's
// own interstitial with the ad banner hidden and shown again on closing, and the install button
// opens a store page, all tapped as a player would, told as transcript lines with snapshots.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunCrossPromoShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
