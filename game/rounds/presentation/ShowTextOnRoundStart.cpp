/*
 * Builds the round's announcement when a round starts, shows it and starts a routine that hides it
 * again. The number comes from the manager and not from the event.
 */
#include "game/rounds/presentation/ShowTextOnRoundStart.h"

#include "engine/core/type_builder.h"
#include "game/rounds/RoundManager.h"
#include "game/rounds/presentation/RoundText.h"

namespace RoundManager {

void ShowTextOnRoundStart::Awake() { _text = TakeHiddenText(*this); }

void ShowTextOnRoundStart::OnRoundStart(const Events::RoundStartEvent&) {
    RoundManager* manager = RoundManager::Instance();
    // The index is zero-based, so index 1 is announced as 2; with no manager the text shows 0.
    const int number = (manager ? manager->CurrentRoundIndex() : -1) + 1;
    // Written before the text is shown, so the previous round's number does not appear.
    SetText(_text, RoundTextFormat(PreRoundNumberText, std::to_string(number), PostRoundNumberText));
    ShowText(_text, true);
    // The hiding routine is started only while the object is active in the hierarchy.
    if (gameObject().activeInHierarchy()) StartCoroutine(HideAfter(ShowForSeconds));
}

engine::Routine ShowTextOnRoundStart::HideAfter(int seconds) {
    co_await engine::WaitForSeconds(static_cast<float>(seconds));
    ShowText(_text, false);
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::ShowTextOnRoundStart, "ShowTextOnRoundStart") {
    using RoundManager::ShowTextOnRoundStart;
    type.Field("PreRoundNumberText", &ShowTextOnRoundStart::PreRoundNumberText)
        .Field("PostRoundNumberText", &ShowTextOnRoundStart::PostRoundNumberText)
        .Field("ShowForSeconds", &ShowTextOnRoundStart::ShowForSeconds);
}
