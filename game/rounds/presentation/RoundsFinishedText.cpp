/*
 * Fills and shows a text when the rounds are finished, then leaves a routine to hide it after the
 * configured wait.
 */
#include "game/rounds/presentation/RoundsFinishedText.h"

#include "engine/core/type_builder.h"
#include "game/rounds/presentation/RoundText.h"

namespace RoundManager {

void RoundsFinishedText::Awake() { _text = TakeHiddenText(*this); }

void RoundsFinishedText::OnFinishedRounds(const Events::FinishedRoundsEvent&) {
    SetText(_text, TextToShow);
    ShowText(_text, true);
    // The routine is started only while the object is active in the hierarchy; otherwise no timed
    // hide is scheduled.
    if (gameObject().activeInHierarchy()) StartCoroutine(HideAfter(ShowForSeconds));
}

// The text is looked up again through its reference after the wait, so one that has gone by then
// is skipped.
engine::Routine RoundsFinishedText::HideAfter(int seconds) {
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    ShowText(_text, false);
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::RoundsFinishedText, "RoundsFinishedText") {
    type.Field("TextToShow", &RoundManager::RoundsFinishedText::TextToShow)
        .Field("ShowForSeconds", &RoundManager::RoundsFinishedText::ShowForSeconds);
}
