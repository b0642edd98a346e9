/*
 * Holds the null checks for the round texts: each helper does nothing to a text that is missing,
 * so the components can call them without testing first.
 */
#include "game/rounds/presentation/RoundText.h"

#include "engine/core/log.h"

namespace RoundManager {

engine::Text* TakeHiddenText(engine::Component& owner) {
    engine::Text* text = owner.GetComponent<engine::Text>();
    // Disabled here so that nothing shows before the component's event arrives.
    if (text) text->SetEnabled(false);
    else engine::Log::Error(owner.type().name + " " + owner.transform().Path() + ": needs a Text on its object; nothing shows");
    return text;
}

void ShowText(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.get()) t->SetEnabled(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}

}  // namespace RoundManager
