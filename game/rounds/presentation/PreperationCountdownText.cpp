#include "game/rounds/presentation/PreperationCountdownText.h"

#include <cstdio>

#include "engine/core/type_builder.h"
#include "game/rounds/presentation/RoundText.h"

namespace RoundManager {

void PreperationCountdownText::Awake() { _text = TakeHiddenText(*this); }

void PreperationCountdownText::OnPreperationStart(const Events::PreperationStartEvent& e) {
    _currentRound = e.CurrentRound();
    // Written at once too: the event may come after this frame's update (from a routine), and the
    // text should not show empty until the next one.
    if (Round* round = _currentRound) SetText(_text, RoundTextFormat(PrePreperationTimeText, std::to_string(round->PreperationTime), PostPreperationTimeText));
    ShowText(_text, true);
}

void PreperationCountdownText::Update() {
    Round* round = _currentRound;
    if (!round) return;
    SetText(_text, RoundTextFormat(PrePreperationTimeText, std::to_string(round->PreperationTime), PostPreperationTimeText));
    if (!round->InPreperation()) {
        ShowText(_text, false);
        _currentRound = nullptr;
    }
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::PreperationCountdownText, "PreperationCountdownText") {
    type.Field("PrePreperationTimeText", &RoundManager::PreperationCountdownText::PrePreperationTimeText)
        .Field("PostPreperationTimeText", &RoundManager::PreperationCountdownText::PostPreperationTimeText);
}
