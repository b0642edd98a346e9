// The demo's vehicle chapter on the shipped test track, through the on-screen controls and keys
// only: the car goes, turns, locks its rear wheels, stops, the exit button opens its door, and the
// AI cars lap the loop; nothing logs an error.
#include <gtest/gtest.h>

#include <string>

#include "app/demo_vehicle.h"
#include "tests/app/chapter_transcript.h"

TEST(VehicleShowcase, TheCarIsDrivenThroughItsControlsAndTheTrafficLaps) {
    const app_test::ChapterRun run = app_test::RunChapter("vehicle", hallpass::app::RunVehicleShowcase);
    const std::string& all = run.transcript;
    EXPECT_EQ(run.code, 0) << all;
    EXPECT_TRUE(app_test::InOrder(all, {
        "input mode: Mobile", "gas: ", "gear 2", "turning: ", "rear wheels turned 0.00 rad under the handbrake",
        "braked to a stop: 0.0 km/h", "door open, 70 deg from shut", "laps: slow car 1",
        "the test track ran without an error"}));
    EXPECT_EQ(all.find("error:"), std::string::npos) << all;
}
