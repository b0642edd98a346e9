#include "game/rounds/presentation/EnemiesRemainingText.h"

#include <cstdio>

#include "engine/core/type_builder.h"
#include "game/rounds/presentation/RoundText.h"

namespace RoundManager {

void EnemiesRemainingText::Awake() { _text = TakeHiddenText(*this); }

void EnemiesRemainingText::OnPreperationEnd(const Events::PreperationEndEvent& e) {
    _currentRound = e.CurrentRound();
    // Written at once too: the event may come after this frame's update (from a routine), and the
    // text should not show empty until the next one.
    if (Round* round = _currentRound) SetText(_text, RoundTextFormat(PreEnemiesText, std::to_string(round->RemainingEnemies()), PostEnemiesText));
    ShowText(_text, true);
}

void EnemiesRemainingText::Update() {
    Round* round = _currentRound;
    if (!round) return;
    SetText(_text, RoundTextFormat(PreEnemiesText, std::to_string(round->RemainingEnemies()), PostEnemiesText));
    if (round->RoundOver()) {
        ShowText(_text, false);
        _currentRound = nullptr;
    }
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::EnemiesRemainingText, "EnemiesRemainingText") {
    type.Field("PreEnemiesText", &RoundManager::EnemiesRemainingText::PreEnemiesText)
        .Field("PostEnemiesText", &RoundManager::EnemiesRemainingText::PostEnemiesText);
}
