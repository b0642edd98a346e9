/*
 * Turns analytics events into text in two separate ways. The switch gives the string that is sent,
 * adding a number for members that take one, while the name lookup walks the EnumNames table and
 * gives the member's own spelling. PlayBtn is "play_btn_click" by the first and "PlayBtn" by the
 * second, so a new member needs an entry in both places.
 */
#include "game/services/OrvoAnalyticsEvent.h"

#include <cstdlib>

namespace {

struct Numbered {
    const char* prefix;
    const char* suffix;
};

// Widened before negating: the absolute value of the smallest int32 does not fit in an int32.
std::string Absolute(int32_t num) { return std::to_string(std::llabs(static_cast<long long>(num))); }

}  // namespace

std::string OrvoAnalyticsEventString(OrvoAnalyticsEvent event, int32_t num) {
    using E = OrvoAnalyticsEvent;
    // Puts the number's magnitude between the two parts: WeaponSelect with -3 gives
    // "weapon_3_selected", and the smallest int32 gives 2147483648. Members that return a plain
    // literal ignore num.
    auto numbered = [num](Numbered n) { return std::string(n.prefix) + Absolute(num) + n.suffix; };
    switch (event) {
        case E::DomainName: return "DomainName";
        case E::VersionNo: return "VersionNo";
        case E::GameLaunch: return "GameLaunch";
        case E::PlayBtn: return "play_btn_click";
        case E::SettingsBtn: return "settings_btn_click";
        case E::RateUsBtn: return "rateus_btn_click";
        case E::RateUsInGame: return "rateus_in_game";
        case E::RateUsYes: return "rateus_yes";
        case E::RateUsNo: return "rateus_no";
        case E::MoreGamesBtn: return "moregames_btn_click";
        case E::ExitBtn: return "exit_btn_click";
        case E::HelpBtn: return "help_ban_click";
        case E::ShopOpen: return "shop_open";
        case E::WatchVideoUnlockLvl: return "watch_video_UnlcokLVL";
        case E::WatchVideoEarnCoins: return "watch_video_EarnCoins";
        case E::PlayerPurchased: return numbered({"player_", "_purchased"});
        case E::PlayerSelect: return numbered({"player_", "_selected"});
        case E::VehiclePurchased: return numbered({"vehicle_", "_purchased"});
        case E::VehicleSelect: return numbered({"vehicle_", "_selected"});
        case E::WeaponPurchased: return numbered({"weapon_", "_purchased"});
        case E::WeaponSelect: return numbered({"weapon_", "_selected"});
        case E::ToolPurchased: return numbered({"tool_", "_purchased"});
        case E::ToolSelect: return numbered({"tool_", "_selected"});
        case E::ItemPurchased: return numbered({"item_", "_purchased"});
        case E::ItemSelect: return numbered({"item_", "_selected"});
        case E::LevelPlay: return numbered({"level_", "_play"});
        case E::LevelFailed: return numbered({"level_", "_failed"});
        case E::LevelComplete: return numbered({"level_", "_complete"});
        case E::GameModeSelected: return numbered({"gamemode_", "_selected"});
        case E::OnApplicationPause: return "OnApplicationPause";
        case E::OnApplicationResume: return "OnApplicationResume";
        case E::OnApplicationQuit: return "OnApplicationQuit";
    }
    // Reached by values that match no case, such as 25 cast to the enum, since the switch has no
    // default.
    return "unrecognized";
}

std::string OrvoAnalyticsEventName(OrvoAnalyticsEvent event) {
    // A linear search by value, so the order of the table's entries does not matter.
    for (const auto& [name, value] : engine::EnumNames<OrvoAnalyticsEvent>::values)
        if (value == event) return name;
    return "unrecognized";
}
