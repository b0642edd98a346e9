#include "game/rounds/presentation/RoundCountdownText.h"

#include <cstdio>

#include "engine/core/type_builder.h"
#include "game/rounds/presentation/RoundText.h"

namespace RoundManager {

void RoundCountdownText::Awake() { _text = TakeHiddenText(*this); }

void RoundCountdownText::OnPreperationEnd(const Events::PreperationEndEvent& e) {
    _currentRound = e.CurrentRound();
    // Written at once too: the event may come after this frame's update (from a routine), and the
    // text should not show empty until the next one.
    if (Round* round = _currentRound) SetText(_text, RoundTextFormat(PreRoundCountText, round->RoundTimeInMinutesSeconds(), PostRoundText));
    ShowText(_text, true);
}

void RoundCountdownText::Update() {
    Round* round = _currentRound;
    if (!round) return;
    SetText(_text, RoundTextFormat(PreRoundCountText, round->RoundTimeInMinutesSeconds(), PostRoundText));
    if (round->RoundTime() <= 0) {
        ShowText(_text, false);
        _currentRound = nullptr;
    }
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::RoundCountdownText, "RoundCountdownText") {
    type.Field("PreRoundCountText", &RoundManager::RoundCountdownText::PreRoundCountText)
        .Field("PostRoundText", &RoundManager::RoundCountdownText::PostRoundText);
}
