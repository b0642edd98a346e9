// The demo's vehicle chapter on the shipped test track, through the on-screen controls and keys
// only: the car goes, turns, locks its rear wheels, stops, the exit button opens its door, and the
// AI cars lap the loop; nothing logs an error.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/demo_vehicle.h"

TEST(VehicleShowcase, TheCarIsDrivenThroughItsControlsAndTheTrafficLaps) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "hallpass-vehicle-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path out = pattern;
    std::vector<std::string> lines;
    const int code = hallpass::app::RunVehicleShowcase(out, [&](const std::string& l) { lines.push_back(l); });
    std::filesystem::remove_all(out);
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    EXPECT_EQ(code, 0) << all;
    const char* expected[] = {"input mode: Mobile", "gas: ", "gear 2", "turning: ", "rear wheels turned 0.00 rad under the handbrake",
                              "braked to a stop: 0.0 km/h", "door open, 70 deg from shut", "laps: slow car 1",
                              "the test track ran without an error"};
    size_t at = 0;
    for (const char* e : expected) {
        const size_t found = all.find(e, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << e << "\n" << all;
        at = found;
    }
    EXPECT_EQ(all.find("error:"), std::string::npos) << all;
}
