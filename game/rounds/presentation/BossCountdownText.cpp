#include "game/rounds/presentation/BossCountdownText.h"

#include <cstdio>

#include "engine/core/type_builder.h"
#include "game/rounds/presentation/RoundText.h"

namespace RoundManager {

namespace {
// A float in general number form with up to 7 significant digits: 3, 2.5, -0.5.
std::string GeneralNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}
}  // namespace

void BossCountdownText::Awake() { _text = TakeHiddenText(*this); }

void BossCountdownText::OnBossCountdownBegun(const Events::BossCountdownBegunEvent& e) {
    _currentRound = e.CurrentRound();
    // Written at once too: the event may come after this frame's update (from a routine), and the
    // text should not show empty until the next one.
    if (Round* round = _currentRound) SetText(_text, RoundTextFormat(PreBossCountdownTimeText, GeneralNumber(round->BossCountdown), PostBossCountdownText));
    ShowText(_text, true);
}

void BossCountdownText::Update() {
    Round* round = _currentRound;
    if (!round) return;
    SetText(_text, RoundTextFormat(PreBossCountdownTimeText, GeneralNumber(round->BossCountdown), PostBossCountdownText));
    if (round->BossCountdown <= 0) {
        ShowText(_text, false);
        _currentRound = nullptr;
    }
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::BossCountdownText, "BossCountdownText") {
    type.Field("PreBossCountdownTimeText", &RoundManager::BossCountdownText::PreBossCountdownTimeText)
        .Field("PostBossCountdownText", &RoundManager::BossCountdownText::PostBossCountdownText);
}
