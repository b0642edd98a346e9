#pragma once
// Decides, at each load of the menu, whether the daily bonus screen is due: more than 23 hours of
// local time since it last opened, or never opened. When due it stores the moment ("sysString")
// and opens the screen on the stored day of the cycle. The moment is stored when the screen opens,
// not when a prize is collected.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class dailyBonus_main : public engine::Component {
public:
    static constexpr const char* kSysString = "sysString";
    static constexpr int64_t kDueAfterTicks = int64_t{23} * 3600 * 10'000'000;

    // --- scene data ---------------------------------------------------------------------------
    engine::Ref<engine::GameObject> dailyBonusGO;  // the screen, carrying dailyBonus_UI
    bool canBeRewarded = false;

    // --- working values (100 ns ticks of local time) ------------------------------------------
    int64_t currentDate = 0;
    int64_t oldDate = 0;
    int64_t timeSpan = 0;

    // --- lifecycle ----------------------------------------------------------------------------
    void Start() override { CheckDate(); }

    // --- operations ---------------------------------------------------------------------------
    void CheckDate();
    void openDailyScreen();
    // The span's hours (within the day), minutes and seconds as "hh:mm:ss".
    static std::string GetFormattedTime(int64_t spanTicks);
};
