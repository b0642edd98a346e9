// The demo's economy chapter on the shipped main scene, through taps only: what it reports at each
// step, and no error on the way.
#include <gtest/gtest.h>

#include <string>

#include "app/demo_economy.h"
#include "tests/app/chapter_transcript.h"
#include "tests/game/services/loopback_services.h"

TEST(EconomyShowcase, CollectsDayOneBuysEquipsUnlocksPlaysTheBoughtCharacterAndIsOfferedDayTwoALaunchLater) {
    services_test::LoopbackServices services;  // the game's back end, as ./run demo starts it
    const app_test::ChapterRun run = app_test::RunChapter("economy", hallpass::app::RunEconomyShowcase);
    const std::string& all = run.transcript;
    EXPECT_EQ(run.code, 0) << all;
    const char* expected[] = {
        "day 1 collected: CASH 300",
        "bought with exactly enough cash: CASH 0, \"WEAPONSPurc2\" = 10; equip shown: yes",
        "equipped: \"WEAPONS\" = 2; the equipped marker shows: yes",
        "the cash video paid: CASH 100, shown 100",
        "an energy drink bought: CASH 0, \"ITEMS1\" = 1; it can be bought again: yes",
        "a rewarded video unlocked the Cap: \"ITEMSPurc3\" = 10, CASH still 0",
        "bought: \"PLy1\" = 1, CASH 0; still selected: character 0",
        "selected: \"SelectedPlayer\" = 1; its play button shows: yes",
        "in play: the character in play is Player2; the bat in her hand: yes, the cap on her head: yes; the HUD's drink 1 "
        "button: x1",
        "a finger on Attack: she swings, and the bat's tip goes from 0.7 m to 2.5 m above her feet with her arm",
        "(+50), \"ITEMS1\" = 0, the drink button shows: no",
        "relaunched 23 h 01 later: the daily bonus is open: yes, day 2, box \"Energy Drink x3\" in view",
        "day 2 collected: \"ITEMS1\" = 3, next day 3",
    };
    for (const char* e : expected) EXPECT_NE(all.find(e), std::string::npos) << e << "\n" << all;
}
