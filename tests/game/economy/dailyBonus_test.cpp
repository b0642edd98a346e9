// The daily bonus on the shipped main scene, through taps on its boxes and relaunches of the menu
// at chosen moments of a fixed wall clock.
#include "game/economy/dailyBonus_main.h"

#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "engine/platform/wall_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/playerPrefz.h"
#include "game/economy/dailyBonus_UI.h"
#include "game/economy/localDateBinary.h"
#include "tests/game/frontend/menu_scene.h"

namespace economy_test {
namespace {

using namespace std::chrono;
using engine::PlayerPrefs;
using engine::WallClock::TimePoint;

// Launches the shipped menu at chosen moments of a pinned clock and zone, and checks when the
// daily bonus screen opens, what its boxes pay and how bad stored values are repaired. Two entries
// carry the state between launches: sysString holds the moment the screen last opened, and
// kDailyBonusI the day whose prize is next. Opening the screen renews the first, while collecting
// the prize advances the second. ReloadAt stands for a later launch, so stored values a test wants
// read must be written before it.
const std::string kScreen = "MenuCanvas/MainMenu/DailyBonusScreen";
// 2026-12-30 10:00 local at UTC-5.
const TimePoint kFirst = TimePoint{sys_days{2026y / December / 30} + 15h};

class DailyBonusTest : public frontend_test::MenuSceneTest {
protected:
    // The clock, the zone and the request for a store without a seen bonus must be in place before
    // the fixture loads the menu. The constructor runs ahead of SetUp, so they are set here.
    DailyBonusTest() {
        bonusSeenToday = false;
        engine::WallClock::SetZoneForTests("EST5");
        engine::WallClock::SetNowForTests(kFirst);
    }
    // The overrides belong to the process, not to this object, so they are removed before another
    // test can run under them.
    ~DailyBonusTest() override {
        engine::WallClock::SetNowForTests(std::nullopt);
        engine::WallClock::SetZoneForTests("");
    }

    // A return to the menu (every launch is one) at `now`.
    void ReloadAt(TimePoint now) {
        engine::WallClock::SetNowForTests(now);
        world->Frame();  // this frame's writes are committed, as before a real reload
        ASSERT_EQ(engine::SceneManager::LoadSceneNow(1), std::nullopt);
        for (int i = 0; i < 70 && engine::GameObject::Find("SceneFlow/LoadingPanel"); ++i) world->Frame();
    }
    static bool Open() { return At(kScreen) && At(kScreen)->activeInHierarchy(); }
    // Boxes are indexed from 0 here but named from 1: index 0 is Day1.
    static std::string Box(int i) { return kScreen + "/Boxes/Day" + std::to_string(i + 1); }
    static bool On(const std::string& path) { return At(path)->activeSelf(); }
    // The tick sprite must exist before it is compared. Otherwise an image without a sprite would
    // equal a missing tick and count as ticked.
    static bool Ticked(int i) {
        auto* status = At(Box(i) + "/Status");
        auto* image = status->GetComponent<engine::Image>();
        const auto& tick = At(kScreen)->GetComponent<dailyBonus_UI>()->tick;
        return status->activeSelf() && tick && image->sprite == tick;
    }
    static std::string Shown() { return At(kScreen + "/IconName")->GetComponent<engine::Text>()->text; }
    static int Day() { return PlayerPrefs::GetInt(playerPrefz::kDailyBonusI); }
};

TEST_F(DailyBonusTest, AFreshInstallOpensDayOneAndItsBoxPaysOnce) {
    ASSERT_TRUE(Open());
    // Written out in full instead of being built with Format, so a change in the stored form shows
    // up here.
    EXPECT_EQ(PlayerPrefs::GetString("sysString"), "-8584029640854775808");
    EXPECT_TRUE(On(Box(0) + "/Highlight"));
    EXPECT_TRUE(On(kScreen + "/Shines/Shine1"));
    EXPECT_EQ(Shown(), "300 Cash");
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Ticked(i)) << i;

    // Another day's box is only read about.
    Click(Box(2));
    EXPECT_EQ(Shown(), "900 Cash");
    EXPECT_TRUE(On(Box(2) + "/Highlight"));
    EXPECT_FALSE(On(Box(0) + "/Highlight"));
    EXPECT_EQ(playerPrefz::getCash(), 0);

    Click(Box(0));
    // The second tap must neither pay again nor move the day on: cash stays at 300 and the day at
    // 2.
    Click(Box(0));
    EXPECT_EQ(playerPrefz::getCash(), 300);
    EXPECT_EQ(Day(), 2);
    EXPECT_TRUE(Ticked(0));

    Click(kScreen + "/Back");
    EXPECT_FALSE(Open());
    Click("MenuCanvas/MainMenu/Settings");  // the menu is reachable again
}

TEST_F(DailyBonusTest, TheScreenIsDueOnlyAfterTwentyThreeHoursOfLocalTime) {
    struct Case {
        const char* what;
        seconds after;
        const char* zoneThen;
        bool opens;
    };
    // The limit itself is excluded: exactly 23 h after the stored moment the screen stays closed,
    // and a minute later it opens.
    const Case cases[] = {
        {"22 h 59", 22h + 59min, "EST5", false},
        {"23 h 00", 23h, "EST5", false},
        {"23 h 01", 23h + 1min, "EST5", true},
        // A zone change between launches reads both moments in the new zone: the span is the same.
        {"23 h 01 after moving to UTC+9", 23h + 1min, "<+09>-9", true},
        {"22 h 59 after moving to UTC+9", 22h + 59min, "<+09>-9", false},
        // The clock set back: the stored moment is in the future and never due before 23 h after it.
        {"clock set back a day", -24h, "EST5", false},
    };
    for (const Case& c : cases) {
        // Restored for each case, because a case that opens the screen replaces the stored moment.
        PlayerPrefs::SetString("sysString", localDateBinary::Format(localDateBinary::UtcTicks(kFirst)));
        engine::WallClock::SetZoneForTests(c.zoneThen);
        ReloadAt(kFirst + c.after);
        EXPECT_EQ(Open(), c.opens) << c.what;
        // A launch that opens the screen stores its own moment; one that does not must leave the
        // old one, or frequent launches would keep putting the bonus off.
        const std::string expected = localDateBinary::Format(localDateBinary::UtcTicks(c.opens ? kFirst + c.after : kFirst));
        EXPECT_EQ(PlayerPrefs::GetString("sysString"), expected) << c.what;
    }
}

TEST_F(DailyBonusTest, LeavingWithoutCollectingOffersTheSameDayNextTime) {
    Click(kScreen + "/Back");
    // Opening the screen stored a new moment but did not advance the day, so the first box is
    // offered again once the wait is over.
    ReloadAt(kFirst + 23h + 1min);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(On(Box(0) + "/Highlight"));
    Click(Box(0));
    EXPECT_EQ(playerPrefz::getCash(), 300);
}

TEST_F(DailyBonusTest, TheCycleRunsThroughSixPrizesAndStartsAgain) {
    // Running totals after each day's prize, not the prizes themselves: the third day adds 900 to
    // 300, and the fifth adds 1500 to 1200.
    struct Prize {
        int cash, drink1, drink2;
        bool weapon4;
    };
    const Prize after[] = {{300, 0, 0, false}, {300, 3, 0, false}, {1200, 3, 0, false},
                           {1200, 3, 3, false}, {2700, 3, 3, false}, {2700, 3, 3, true}};
    TimePoint now = kFirst;
    // Six days cover the cycle, and a seventh shows that it starts over.
    for (int day = 0; day < 7; ++day) {
        if (day > 0) {
            // Each opening restarts the wait, so the clock moves on from the previous launch and
            // not from the first one.
            now += 23h + 1min;
            ReloadAt(now);
        }
        ASSERT_TRUE(Open()) << "day " << day + 1;
        // The days already collected in this cycle are ticked. On the seventh launch day % 6 is 0,
        // so all the ticks are gone.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Ticked(i), i < day % 6) << "day " << day + 1 << " box " << i;
        Click(Box(day % 6));
        const Prize& p = after[day % 6];
        // The first prize comes round again and brings 2700 to 3000, a total the table does not
        // hold, so the loop ends here.
        if (day == 6) {
            EXPECT_EQ(playerPrefz::getCash(), 3000);
            break;
        }
        EXPECT_EQ(playerPrefz::getCash(), p.cash) << "day " << day + 1;
        EXPECT_EQ(playerPrefz::getThisItem(1), p.drink1);
        EXPECT_EQ(playerPrefz::getThisItem(2), p.drink2);
        EXPECT_FALSE(playerPrefz::itemIsUnlocked(1));  // the prize raises counts, not unlock flags
        EXPECT_EQ(playerPrefz::weaponIsUnlocked(4), p.weapon4);
        // The stored day counts from 1 and already names the next prize: 2 after the first box,
        // and 1 again after the sixth.
        EXPECT_EQ(Day(), day == 5 ? 1 : day + 2);
        Click(kScreen + "/Back");
    }
}

TEST_F(DailyBonusTest, BadStoredValuesAreLoggedAndRepaired) {
    struct Case {
        const char* sysString;
        int day;
        bool opens;
        int dayShown;  // the highlighted box, 1-based
        const char* logged;
    };
    // An unreadable moment counts as due and leaves day 3 alone, while a day outside 1 to 6 falls
    // back to 1. A null message means that the log is not checked for that case.
    const Case cases[] = {
        {"yesterday", 3, true, 3, "is not a whole 64-bit number"},
        {"639342396000000000", 3, true, 3, "not a local date-time"},
        {"-6067993060854775808", 3, true, 3, "past the last date"},
        {nullptr, 0, true, 1, nullptr},
        {nullptr, -4, true, 1, nullptr},
        {nullptr, 7, true, 1, "past day 6"},
    };
    for (const Case& c : cases) {
        engine::Log::Clear();
        // A null moment stands for a store in which the screen has never been opened, so the key
        // is removed.
        if (c.sysString)
            PlayerPrefs::SetString("sysString", c.sysString);
        else
            PlayerPrefs::DeleteKey("sysString");
        PlayerPrefs::SetInt(playerPrefz::kDailyBonusI, c.day);
        ReloadAt(kFirst);
        EXPECT_EQ(Open(), c.opens) << c.sysString << " " << c.day;
        EXPECT_TRUE(On(Box(c.dayShown - 1) + "/Highlight")) << c.day;
        EXPECT_EQ(Day(), c.dayShown);
        if (c.logged) {
            EXPECT_TRUE(engine::Log::Contains(c.logged)) << c.logged;
        }
        // Opening the screen replaced the bad text with the current moment, the same value a fresh
        // install stores, so the next launch reads a valid one.
        EXPECT_EQ(PlayerPrefs::GetString("sysString"), "-8584029640854775808");
    }
}

TEST_F(DailyBonusTest, FormattedTimesShowTheSpansClockParts) {
    // Spans are given in ticks, so the seconds are scaled first: 3 * 3600 + 7 * 60 + 9 = 11229 s
    // reads as 03:07:09.
    constexpr int64_t s = localDateBinary::kTicksPerSecond;
    EXPECT_EQ(dailyBonus_main::GetFormattedTime(0), "00:00:00");
    EXPECT_EQ(dailyBonus_main::GetFormattedTime((3 * 3600 + 7 * 60 + 9) * s), "03:07:09");
    EXPECT_EQ(dailyBonus_main::GetFormattedTime((26 * 3600 + 5) * s), "02:00:05");  // the hours within the day
}

}  // namespace
}  // namespace economy_test
