#include "game/economy/dailyBonus_main.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/wall_clock.h"
#include "game/core/playerPrefz.h"
#include "game/economy/dailyBonus_UI.h"
#include "game/economy/localDateBinary.h"

HALLPASS_COMPONENT(dailyBonus_main, "dailyBonus_main") {
    type.Field("dailyBonusGO", &dailyBonus_main::dailyBonusGO)
        .Field("canBeRewarded", &dailyBonus_main::canBeRewarded)
        .Op("CheckDate", &dailyBonus_main::CheckDate)
        .Op("openDailyScreen", &dailyBonus_main::openDailyScreen);
}

void dailyBonus_main::CheckDate() {
    using engine::PlayerPrefs;
    const int64_t nowUtc = localDateBinary::UtcTicks(engine::WallClock::Now());
    currentDate = localDateBinary::LocalTicks(nowUtc);
    bool due = true;
    if (PlayerPrefs::HasKey(kSysString)) {
        const std::string stored = PlayerPrefs::GetString(kSysString);
        std::string why;
        if (const auto then = localDateBinary::Parse(stored, &why)) {
            oldDate = localDateBinary::LocalTicks(*then);
            timeSpan = currentDate - oldDate;
            // A moment in the future (the clock was set back) gives a negative span: not due
            // until the clock has passed it by 23 hours, as the player has already been paid.
            due = timeSpan > kDueAfterTicks;
        } else {
            engine::Log::Error(std::string("dailyBonus_main: stored \"") + kSysString + "\" = \"" + stored + "\" is " + why +
                               "; taken as never opened");
        }
    }
    if (!due) return;
    canBeRewarded = true;
    PlayerPrefs::SetString(kSysString, localDateBinary::Format(nowUtc));
    openDailyScreen();
}

void dailyBonus_main::openDailyScreen() {
    auto* screen = dailyBonusGO.get();
    if (!screen) {
        engine::Log::Error("dailyBonus_main on '" + gameObject().name() + "': no bonus screen");
        return;
    }
    screen->SetActive(true);
    int32_t day = playerPrefz::getDailyInt();
    if (day > 6) {
        // No box stands for it, so nothing could ever be collected again: start the cycle over.
        engine::Log::Error("dailyBonus_main: stored \"" + std::string(playerPrefz::kDailyBonusI) + "\" = " +
                           std::to_string(day) + " is past day 6; the cycle starts again at day 1");
        engine::PlayerPrefs::SetInt(playerPrefz::kDailyBonusI, 1);
        day = 1;
    }
    if (auto* ui = screen->GetComponent<dailyBonus_UI>())
        ui->p_selectThis(day, canBeRewarded);
    else
        engine::Log::Error("dailyBonus_main: the bonus screen '" + screen->name() + "' has no dailyBonus_UI");
}

std::string dailyBonus_main::GetFormattedTime(int64_t spanTicks) {
    const int64_t seconds = spanTicks / localDateBinary::kTicksPerSecond;
    const int64_t h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
    // Each component keeps its own sign, as a negative span's components do.
    auto two = [](int64_t v) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", static_cast<long long>(std::llabs(v)));
        return std::string(buf);
    };
    return two(h) + ":" + two(m) + ":" + two(s);
}
