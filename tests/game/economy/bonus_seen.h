#pragma once
// Stores the daily bonus screen as opened just now, so a launch into the menu is not covered by
// it: the state of a player who has already had today's bonus. Fixtures of other features call
// it; the daily bonus's own tests start from a store without it.
#include "engine/platform/player_prefs.h"
#include "engine/platform/wall_clock.h"
#include "game/economy/dailyBonus_main.h"
#include "game/economy/localDateBinary.h"

namespace economy_test {

inline void MarkBonusSeenNow() {
    engine::PlayerPrefs::SetString(dailyBonus_main::kSysString,
                                   localDateBinary::Format(localDateBinary::UtcTicks(engine::WallClock::Now())));
}

}  // namespace economy_test
