#pragma once
// The vehicle package in the demo: the test track (assets/scenes/test_track.json) driven through
// its on-screen controls and keys only — gas, a turn, the handbrake, the brake to a stop, the exit
// button opening the driver's door — while two AI cars lap the loop, the faster one braking behind
// the slower; told as transcript lines with PNG snapshots.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunVehicleShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
