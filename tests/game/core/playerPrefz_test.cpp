// playerPrefz over the real store: key names and encodings, and the operations' edge rules.
#include "game/core/playerPrefz.h"

#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/player_prefs.h"
#include "temp_store.h"

namespace {

using engine::PlayerPrefs;

// Checks playerPrefz operations against the raw PlayerPrefs entries behind them, so that key names
// and stored encodings are held fixed along with the returned values. The fixture gives each test
// a store of its own, which starts empty, so no test depends on another's keys. Table tests run
// all their cases in that one store; where an earlier case could affect a later one, the loop
// first sets or deletes the key. Relaunch reopens the store between writing and reading, to show
// what outlives the process.
class PlayerPrefzTest : public ::testing::Test {
protected:
    game_test::TempStore store;
};

TEST_F(PlayerPrefzTest, FirstRunWritesItsThreeKeysOnceAndKeepsThemAcrossLaunches) {
    // The marker must be absent here, or onceInADevice would write nothing and the checks below
    // would fail for the wrong reason.
    ASSERT_FALSE(PlayerPrefs::HasKey("initOnce"));
    playerPrefz::onceInADevice();
    EXPECT_EQ(PlayerPrefs::GetInt("initOnce"), 100);
    EXPECT_EQ(PlayerPrefs::GetInt("OPENLEVELS"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CURRENTLEVEL1"), 1);
    // The total shows that no further key is written beside the three read above.
    EXPECT_EQ(PlayerPrefs::Entries().size(), 3u);

    // Progress made later is not undone by the next launch's initialisation.
    playerPrefz::setOpenLevels(4);
    playerPrefz::setCurrentLevel(1, 3);
    // The reopened store has to supply the later values, so this also shows that they were
    // committed.
    store.Relaunch();
    playerPrefz::onceInADevice();
    EXPECT_EQ(playerPrefz::getOpenLevels(), 4);
    EXPECT_EQ(playerPrefz::getCurrentLevel(1), 3);
}

TEST_F(PlayerPrefzTest, OnlyThePresenceOfTheMarkerCounts) {
    PlayerPrefs::SetInt("initOnce", 0);  // any value, even 0, marks the device as initialised
    playerPrefz::onceInADevice();
    // If a marker of 0 were taken for a missing one, both of these keys would have been created.
    EXPECT_FALSE(PlayerPrefs::HasKey("OPENLEVELS"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CURRENTLEVEL1"));
}

TEST_F(PlayerPrefzTest, DeductCashAtAboveAndBelowTheBalance) {
    struct Case {
        int32_t balance, price;
        bool paid;
        int32_t after;
    } cases[] = {
        {100, 100, true, 0},    // a balance equal to the price pays
        {100, 101, false, 100}, // one above: refused, nothing changes
        {100, 40, true, 60},
        {0, 0, true, 0},
        {0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("balance " + std::to_string(c.balance) + " price " + std::to_string(c.price));
        // Set again for each case, because a paid case lowers the balance.
        playerPrefz::setCash(c.balance);
        EXPECT_EQ(playerPrefz::deductCash(c.price), c.paid);
        EXPECT_EQ(PlayerPrefs::GetInt("CASH"), c.after);
    }
}

TEST_F(PlayerPrefzTest, CashAddsUpAndSaturatesInsteadOfWrapping) {
    EXPECT_EQ(playerPrefz::getCash(), 0);
    playerPrefz::addCash(250);
    playerPrefz::addCash(50);
    EXPECT_EQ(PlayerPrefs::GetInt("CASH"), 300);
    // The sum would pass the largest int32_t by 95. Plain 32-bit addition would wrap to a negative
    // balance; the result is held at the maximum.
    playerPrefz::setCash(std::numeric_limits<int32_t>::max() - 5);
    playerPrefz::addCash(100);
    EXPECT_EQ(playerPrefz::getCash(), std::numeric_limits<int32_t>::max());
}

TEST_F(PlayerPrefzTest, UnlockFlagsWriteTenAndZeroAndReadAnyNonZeroAsUnlocked) {
    // The three kinds of unlock follow the same rules and differ only in key prefix. The index is
    // appended to it, so gun 3 is stored under GUNS3.
    struct Family {
        const char* prefix;
        std::function<bool(int)> is;
        std::function<void(int)> unlock, lock;
    } families[] = {
        {"GUNS", playerPrefz::gunIsUnlocked, playerPrefz::unlockThisGun, playerPrefz::lockThisGun},
        {"WEAPONSPurc", playerPrefz::weaponIsUnlocked, playerPrefz::unlockThisWeapon, playerPrefz::lockThisWeapon},
        {"ITEMSPurc", playerPrefz::itemIsUnlocked, playerPrefz::unlockThisItem, playerPrefz::lockThisItem},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.prefix);
        const std::string key3 = std::string(f.prefix) + "3";
        EXPECT_FALSE(f.is(3));
        f.unlock(3);
        EXPECT_EQ(PlayerPrefs::GetInt(key3), 10);
        EXPECT_TRUE(f.is(3));
        EXPECT_FALSE(f.is(2));
        // The key for 30 begins with the whole key for 3, so this holds only if keys are matched
        // in full.
        EXPECT_FALSE(f.is(30));
        f.lock(3);
        // Locking stores 0 and keeps the entry, so the presence of a key must not be read as
        // unlocked.
        EXPECT_TRUE(PlayerPrefs::HasKey(key3));
        EXPECT_EQ(PlayerPrefs::GetInt(key3), 0);
        EXPECT_FALSE(f.is(3));
        // Negative values count as unlocked too, down to the smallest one. A test for 10, or for a
        // value above zero, would fail here.
        for (int32_t stored : {1, 10, 7, -5, std::numeric_limits<int32_t>::min()}) {
            PlayerPrefs::SetInt(std::string(f.prefix) + "12", stored);
            EXPECT_TRUE(f.is(12)) << stored;
        }
    }
}

TEST_F(PlayerPrefzTest, PlainValuesUseTheirKeys) {
    // Functions that take a mode or an index are wrapped in lambdas, so each row offers the same
    // plain set and get.
    struct Case {
        const char* key;
        std::function<void(int)> set;
        std::function<int()> get;
    } cases[] = {
        {"OPENLEVELS", playerPrefz::setOpenLevels, playerPrefz::getOpenLevels},
        {"CURRENTLEVEL1", [](int v) { playerPrefz::setCurrentLevel(1, v); }, [] { return playerPrefz::getCurrentLevel(1); }},
        {"CURRENTLEVEL2", [](int v) { playerPrefz::setCurrentLevel(2, v); }, [] { return playerPrefz::getCurrentLevel(2); }},
        {"CASH", playerPrefz::setCash, playerPrefz::getCash},
        {"currentSword", playerPrefz::setCurrentSword, playerPrefz::getCurrentSword},
        {"WEAPONS", playerPrefz::setWeapon, playerPrefz::getWeapon},
        {"ITEMS4", [](int v) { playerPrefz::setThisItem(4, v); }, [] { return playerPrefz::getThisItem(4); }},
        {"Quality", playerPrefz::SetQualityLevel, playerPrefz::GetQualityLevel},
    };
    int value = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(value);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), value);
        // Changes the entry behind the accessor's back. The getter must return the new number,
        // which shows that it reads the same key and holds no copy of what was set.
        PlayerPrefs::SetInt(c.key, value + 100);
        EXPECT_EQ(c.get(), value + 100);
        // A different number for each row leaves mode 1 at 108 and mode 2 at 109, so the
        // comparison after the loop can tell the two keys apart.
        ++value;
    }
    // Modes and indices never share a key.
    EXPECT_NE(playerPrefz::getCurrentLevel(1), playerPrefz::getCurrentLevel(2));
}

TEST_F(PlayerPrefzTest, ItemCountsStepByOneAndNeverGoBelowZero) {
    // A count that was never stored reads as 0, and taking one away leaves it at 0, not -1.
    playerPrefz::decrementThisItem(2);
    EXPECT_EQ(PlayerPrefs::GetInt("ITEMS2"), 0);
    playerPrefz::incrementThisItem(2);
    playerPrefz::incrementThisItem(2);
    EXPECT_EQ(PlayerPrefs::GetInt("ITEMS2"), 2);
    playerPrefz::decrementThisItem(2);
    playerPrefz::decrementThisItem(2);
    // Three steps down from 2 give 1, 0 and 0 again.
    playerPrefz::decrementThisItem(2);
    EXPECT_EQ(PlayerPrefs::GetInt("ITEMS2"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ITEMS1"), 0);
}

TEST_F(PlayerPrefzTest, DailyDayAdvancesThroughSixAndBackToOne) {
    struct Case {
        bool present;
        int32_t stored, after;
    } cases[] = {{false, 0, 1}, {true, 1, 2}, {true, 5, 6}, {true, 6, 1}, {true, 9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Removes the previous case's result, so the row marked as not present really starts
        // without an entry; its stored number is not used.
        PlayerPrefs::DeleteKey("DAILYBONUSI");
        if (c.present) PlayerPrefs::SetInt("DAILYBONUSI", c.stored);
        playerPrefz::setDailyInt();
        // An absent day counts as 0 and becomes 1. Both 6 and the out-of-range 9 go back to 1, so
        // the wrap covers anything from 6 up.
        EXPECT_EQ(PlayerPrefs::GetInt("DAILYBONUSI"), c.after);
    }
}

TEST_F(PlayerPrefzTest, DailyDayIsRepairedToOneWhenAbsentOrNotPositive) {
    struct Case {
        bool present;
        int32_t stored, read;
    } cases[] = {{false, 0, 1}, {true, -3, 1}, {true, 0, 1}, {true, 4, 4}, {true, 6, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.present ? "" : " (absent)"));
        PlayerPrefs::DeleteKey("DAILYBONUSI");
        if (c.present) PlayerPrefs::SetInt("DAILYBONUSI", c.stored);
        // This getter also writes: a missing, zero or negative day is stored as 1 before it is
        // returned, which the next two checks confirm in the store.
        EXPECT_EQ(playerPrefz::getDailyInt(), c.read);
        ASSERT_TRUE(PlayerPrefs::HasKey("DAILYBONUSI"));
        EXPECT_EQ(PlayerPrefs::GetInt("DAILYBONUSI"), c.read);
    }
}

TEST_F(PlayerPrefzTest, SettingsKeysHaveTheirDefaults) {
    EXPECT_EQ(playerPrefz::GetQualityLevel(), 1);
    EXPECT_EQ(playerPrefz::GetLanguage(), "English");
    EXPECT_EQ(playerPrefz::GetLanguageSettingsPref(), 0);
    // Reading a default must leave the store untouched, unlike reading the daily day.
    EXPECT_FALSE(PlayerPrefs::HasKey("Quality"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));

    // Zero differs from the default of 1, so it shows that a stored 0 is not mistaken for a
    // missing setting.
    playerPrefz::SetQualityLevel(0);
    playerPrefz::SetLanguage("Deutsch");
    playerPrefz::SetLanguageSettingsPref();
    // The second call must leave the value at 1: the function sets a flag and neither counts nor
    // toggles.
    playerPrefz::SetLanguageSettingsPref();
    store.Relaunch();
    EXPECT_EQ(playerPrefz::GetQualityLevel(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Deutsch");
    EXPECT_EQ(PlayerPrefs::GetInt("LanguageSettingsPanel"), 1);
}

}  // namespace
