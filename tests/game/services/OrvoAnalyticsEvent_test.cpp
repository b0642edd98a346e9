// The event vocabulary: every member's string, the numbered forms and the fallback.
#include "game/services/OrvoAnalyticsEvent.h"

#include <limits>

#include <gtest/gtest.h>

#include "game/services/OrvoAnalyticsManager.h"

namespace {

using E = OrvoAnalyticsEvent;

// The table pins the number of each member as well as its text, so inserting or reordering members
// fails here. The numbers run from 0 to 32 with 25 left out. The texts are compared letter for
// letter.
TEST(OrvoAnalyticsEventTest, EveryMemberSendsItsString) {
    struct Case {
        E event;
        int value;
        const char* text;
    } cases[] = {
        {E::DomainName, 0, "DomainName"},
        {E::VersionNo, 1, "VersionNo"},
        {E::GameLaunch, 2, "GameLaunch"},
        {E::PlayBtn, 3, "play_btn_click"},
        {E::SettingsBtn, 4, "settings_btn_click"},
        {E::RateUsBtn, 5, "rateus_btn_click"},
        {E::RateUsInGame, 6, "rateus_in_game"},
        {E::RateUsYes, 7, "rateus_yes"},
        {E::RateUsNo, 8, "rateus_no"},
        {E::MoreGamesBtn, 9, "moregames_btn_click"},
        {E::ExitBtn, 10, "exit_btn_click"},
        {E::HelpBtn, 11, "help_ban_click"},
        {E::ShopOpen, 12, "shop_open"},
        {E::WatchVideoUnlockLvl, 13, "watch_video_UnlcokLVL"},
        {E::WatchVideoEarnCoins, 14, "watch_video_EarnCoins"},
        {E::PlayerPurchased, 15, "player_0_purchased"},
        {E::PlayerSelect, 16, "player_0_selected"},
        {E::VehiclePurchased, 17, "vehicle_0_purchased"},
        {E::VehicleSelect, 18, "vehicle_0_selected"},
        {E::WeaponPurchased, 19, "weapon_0_purchased"},
        {E::WeaponSelect, 20, "weapon_0_selected"},
        {E::ToolPurchased, 21, "tool_0_purchased"},
        {E::ToolSelect, 22, "tool_0_selected"},
        {E::ItemPurchased, 23, "item_0_purchased"},
        {E::ItemSelect, 24, "item_0_selected"},
        {E::LevelPlay, 26, "level_0_play"},
        {E::LevelFailed, 27, "level_0_failed"},
        {E::LevelComplete, 28, "level_0_complete"},
        {E::GameModeSelected, 29, "gamemode_0_selected"},
        {E::OnApplicationPause, 30, "OnApplicationPause"},
        {E::OnApplicationResume, 31, "OnApplicationResume"},
        {E::OnApplicationQuit, 32, "OnApplicationQuit"},
    };
    // Ties the table to the enum: a member added without a row here makes the sizes differ.
    EXPECT_EQ(std::size(cases), engine::EnumNames<E>::values.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(static_cast<int>(c.event), c.value);
        // Called without a number, the numbered members use 0, as in player_0_purchased.
        EXPECT_EQ(OrvoAnalyticsEventString(c.event), c.text);
        // The manager's own lookup, given 0 explicitly, has to agree with the plain function.
        EXPECT_EQ(OrvoAnalyticsManager::getStringFromEventType(c.event, 0), c.text);
    }
}

// The sign is dropped, so -4 gives level_4_complete. The smallest int32 is the hard case: its
// absolute value 2147483648 does not fit in an int32, so negating it in that type would overflow.
TEST(OrvoAnalyticsEventTest, NumberedMembersCarryTheAbsoluteNumber) {
    struct Case {
        E event;
        int32_t num;
        const char* text;
    } cases[] = {
        {E::WeaponSelect, 3, "weapon_3_selected"},
        {E::LevelComplete, -4, "level_4_complete"},
        {E::LevelPlay, 12, "level_12_play"},
        {E::PlayerPurchased, -1, "player_1_purchased"},
        {E::GameModeSelected, 1, "gamemode_1_selected"},
        {E::ItemSelect, std::numeric_limits<int32_t>::min(), "item_2147483648_selected"},
        // A plain member ignores the number.
        {E::PlayBtn, 7, "play_btn_click"},
    };
    for (const Case& c : cases) EXPECT_EQ(OrvoAnalyticsEventString(c.event, c.num), c.text);
}

TEST(OrvoAnalyticsEventTest, ValuesOutsideTheEnumAreUnrecognized) {
    // 25 is the gap in the numbering, 33 is one past the last member, and -1 and 1000 lie outside
    // on either side. The number passed along must not appear in the fallback text.
    for (int v : {25, 33, -1, 1000}) {
        EXPECT_EQ(OrvoAnalyticsEventString(static_cast<E>(v)), "unrecognized") << v;
        EXPECT_EQ(OrvoAnalyticsEventString(static_cast<E>(v), 5), "unrecognized") << v;
    }
}

// For these three members the name and the sent string are the same text. The gap value 25 falls
// back to the same word as the string lookup does.
TEST(OrvoAnalyticsEventTest, LaunchEventsUseTheMemberName) {
    EXPECT_EQ(OrvoAnalyticsEventName(E::GameLaunch), "GameLaunch");
    EXPECT_EQ(OrvoAnalyticsEventName(E::VersionNo), "VersionNo");
    EXPECT_EQ(OrvoAnalyticsEventName(E::DomainName), "DomainName");
    EXPECT_EQ(OrvoAnalyticsEventName(static_cast<E>(25)), "unrecognized");
}

}  // namespace
