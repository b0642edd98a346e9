#pragma once
// The ad network chapter of the demo: a fresh install launched again, the consent dialog answered,
// the launch events at the collector, the banner over the main menu, an interstitial that only
// lets go after its delay (the back key included, while the game hears none of its keys), and the
// menu's cash video watched to the end (paid) and closed early (not paid), all through taps and
// keys, with a snapshot of each screen.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunAdsShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
