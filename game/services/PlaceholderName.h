#pragma once
// Ad placements. The identifier handed to the ad network is the member's name, spelled as below;
// the number never leaves the process. Members with "Rewarded" in the name are meant for rewarded
// videos, the rest for interstitials and banners.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/field_codec.h"

enum class PlaceholderName : int32_t {
    NONE = -1,
    MainMenu = 0,
    Level_Start = 1,
    Item_Store = 2,
    Level_Complete = 3,
    Game_Over = 4,
    Settings = 5,
    HomeBtn = 6,
    RetryBtn = 7,
    Pause = 8,
    Location1 = 9,
    Location2 = 10,
    Location3 = 11,
    Location4 = 12,
    MainMenuRewarded = 13,
    LvlSelectionRewarded = 14,
    ItemSelectionRewarded = 15,
    LvlRetryRewarded = 16,
    RewardedLocation1 = 17,
    RewardedLocation2 = 18,
    RewardedLocation3 = 19,
    Orvo_Banner = 20,
    Quit = 21,
};

// The placement identifier: the member's name, or the decimal value for a number that names no
// member (as an enum's text form reads).
std::string PlaceholderNameId(PlaceholderName placement);

template <>
struct engine::EnumNames<PlaceholderName> {
    static constexpr std::array<std::pair<const char*, PlaceholderName>, 23> values{{
        {"NONE", PlaceholderName::NONE},
        {"MainMenu", PlaceholderName::MainMenu},
        {"Level_Start", PlaceholderName::Level_Start},
        {"Item_Store", PlaceholderName::Item_Store},
        {"Level_Complete", PlaceholderName::Level_Complete},
        {"Game_Over", PlaceholderName::Game_Over},
        {"Settings", PlaceholderName::Settings},
        {"HomeBtn", PlaceholderName::HomeBtn},
        {"RetryBtn", PlaceholderName::RetryBtn},
        {"Pause", PlaceholderName::Pause},
        {"Location1", PlaceholderName::Location1},
        {"Location2", PlaceholderName::Location2},
        {"Location3", PlaceholderName::Location3},
        {"Location4", PlaceholderName::Location4},
        {"MainMenuRewarded", PlaceholderName::MainMenuRewarded},
        {"LvlSelectionRewarded", PlaceholderName::LvlSelectionRewarded},
        {"ItemSelectionRewarded", PlaceholderName::ItemSelectionRewarded},
        {"LvlRetryRewarded", PlaceholderName::LvlRetryRewarded},
        {"RewardedLocation1", PlaceholderName::RewardedLocation1},
        {"RewardedLocation2", PlaceholderName::RewardedLocation2},
        {"RewardedLocation3", PlaceholderName::RewardedLocation3},
        {"Orvo_Banner", PlaceholderName::Orvo_Banner},
        {"Quit", PlaceholderName::Quit},
    }};
};
