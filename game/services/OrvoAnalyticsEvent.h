#pragma once
// Analytics events and the exact string each one sends. Numbered members build their string as
// prefix + decimal number + suffix ("weapon_3_selected"). The strings keep their historical
// spellings ("help_ban_click", "watch_video_UnlcokLVL"): dashboards count them as they are.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/field_codec.h"

enum class OrvoAnalyticsEvent : int32_t {
    DomainName = 0,
    VersionNo = 1,
    GameLaunch = 2,
    PlayBtn = 3,
    SettingsBtn = 4,
    RateUsBtn = 5,
    RateUsInGame = 6,
    RateUsYes = 7,
    RateUsNo = 8,
    MoreGamesBtn = 9,
    ExitBtn = 10,
    HelpBtn = 11,
    ShopOpen = 12,
    WatchVideoUnlockLvl = 13,
    WatchVideoEarnCoins = 14,
    PlayerPurchased = 15,
    PlayerSelect = 16,
    VehiclePurchased = 17,
    VehicleSelect = 18,
    WeaponPurchased = 19,
    WeaponSelect = 20,
    ToolPurchased = 21,
    ToolSelect = 22,
    ItemPurchased = 23,
    ItemSelect = 24,
    // 25 is not used.
    LevelPlay = 26,
    LevelFailed = 27,
    LevelComplete = 28,
    GameModeSelected = 29,
    OnApplicationPause = 30,
    OnApplicationResume = 31,
    OnApplicationQuit = 32,
};

// The event string of `event`; numbered members carry |num| (a member without a number gets 0).
// A value outside the enum gives "unrecognized".
std::string OrvoAnalyticsEventString(OrvoAnalyticsEvent event, int32_t num = 0);
// The member's name ("GameLaunch"), for the launch events; "unrecognized" for other values.
std::string OrvoAnalyticsEventName(OrvoAnalyticsEvent event);

template <>
struct engine::EnumNames<OrvoAnalyticsEvent> {
    static constexpr std::array<std::pair<const char*, OrvoAnalyticsEvent>, 32> values{{
        {"DomainName", OrvoAnalyticsEvent::DomainName},
        {"VersionNo", OrvoAnalyticsEvent::VersionNo},
        {"GameLaunch", OrvoAnalyticsEvent::GameLaunch},
        {"PlayBtn", OrvoAnalyticsEvent::PlayBtn},
        {"SettingsBtn", OrvoAnalyticsEvent::SettingsBtn},
        {"RateUsBtn", OrvoAnalyticsEvent::RateUsBtn},
        {"RateUsInGame", OrvoAnalyticsEvent::RateUsInGame},
        {"RateUsYes", OrvoAnalyticsEvent::RateUsYes},
        {"RateUsNo", OrvoAnalyticsEvent::RateUsNo},
        {"MoreGamesBtn", OrvoAnalyticsEvent::MoreGamesBtn},
        {"ExitBtn", OrvoAnalyticsEvent::ExitBtn},
        {"HelpBtn", OrvoAnalyticsEvent::HelpBtn},
        {"ShopOpen", OrvoAnalyticsEvent::ShopOpen},
        {"WatchVideoUnlockLvl", OrvoAnalyticsEvent::WatchVideoUnlockLvl},
        {"WatchVideoEarnCoins", OrvoAnalyticsEvent::WatchVideoEarnCoins},
        {"PlayerPurchased", OrvoAnalyticsEvent::PlayerPurchased},
        {"PlayerSelect", OrvoAnalyticsEvent::PlayerSelect},
        {"VehiclePurchased", OrvoAnalyticsEvent::VehiclePurchased},
        {"VehicleSelect", OrvoAnalyticsEvent::VehicleSelect},
        {"WeaponPurchased", OrvoAnalyticsEvent::WeaponPurchased},
        {"WeaponSelect", OrvoAnalyticsEvent::WeaponSelect},
        {"ToolPurchased", OrvoAnalyticsEvent::ToolPurchased},
        {"ToolSelect", OrvoAnalyticsEvent::ToolSelect},
        {"ItemPurchased", OrvoAnalyticsEvent::ItemPurchased},
        {"ItemSelect", OrvoAnalyticsEvent::ItemSelect},
        {"LevelPlay", OrvoAnalyticsEvent::LevelPlay},
        {"LevelFailed", OrvoAnalyticsEvent::LevelFailed},
        {"LevelComplete", OrvoAnalyticsEvent::LevelComplete},
        {"GameModeSelected", OrvoAnalyticsEvent::GameModeSelected},
        {"OnApplicationPause", OrvoAnalyticsEvent::OnApplicationPause},
        {"OnApplicationResume", OrvoAnalyticsEvent::OnApplicationResume},
        {"OnApplicationQuit", OrvoAnalyticsEvent::OnApplicationQuit},
    }};
};
