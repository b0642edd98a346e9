#pragma once
// The driving mission in the demo: the shipped main scene on a device whose first five missions
// are behind it, played through input only — the stick to the mission's marker and the offer's
// yes, the stick to the selected character's car, the get-in with its door, fingers on the car's
// on-screen controls through the traffic to the east road and back into the parking place by the
// quay, the get-out, and the mission's pass — told as transcript lines, with PNG snapshots.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunDriveShowcase(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
