// The demo's driving chapter on the shipped main scene, through input only: its steps in order,
// with the switches each way it reports, the pass and its reward, and no error on the way.
#include <gtest/gtest.h>

#include <string>

#include "app/demo_drive.h"
#include "tests/app/chapter_transcript.h"
#include "tests/game/services/loopback_services.h"

TEST(DriveShowcase, WalksToTheCarDrivesToTheQuayGetsOutAndPasses) {
    services_test::LoopbackServices services;  // the game's back end, as ./run demo starts it
    const app_test::ChapterRun run = app_test::RunChapter("drive", hallpass::app::RunDriveShowcase);
    const std::string& all = run.transcript;
    EXPECT_EQ(run.code, 0) << all;
    EXPECT_TRUE(app_test::InOrder(all, {
        "CASH 2000, OPENLEVELS 6, CURRENTLEVEL1 6",
        "at marker 6: the offer \"Harbour drive\", reward 650",
        "(shown: yes; parked, its body kinematic)",
        "getting in (on-foot controls shown: no, pause button: no)",
        "the door swings open",
        "the player rides in the car (its child: yes); the car's camera: yes, the on-foot camera: no; "
        "the car's controls: yes, the on-foot ones: no",
        "the minimap follows the car's camera (yes), the traffic spawner rides with the car (yes)",
        "the player sits in the driver's seat (yes), pose Sit",
        "driving at",
        "reached the east road's trigger",
        "starts the get-out",
        "the on-foot camera: yes, the car's camera: no; the on-foot controls: yes, the car's: no; the car's "
        "body kinematic",
        "by the driver's door, standing; the minimap follows the on-foot camera (yes)",
        "passed: \"Harbour drive\", reward 650; CASH 2650, OPENLEVELS 7"}));
    EXPECT_EQ(all.find("error:"), std::string::npos) << all;
}
