#pragma once
// What the round texts share: the engine text on their object, hidden from creation until their
// event, and the "{0} {1} {2}" form of a first string, a value and a second string.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace RoundManager {

// "pre value post", single spaces between, kept even when a string is empty.
inline std::string RoundTextFormat(const std::string& pre, const std::string& value, const std::string& post) {
    return pre + " " + value + " " + post;
}

// Finds the object's text and hides it; reports a missing one with the component's path.
engine::Text* TakeHiddenText(engine::Component& owner);
void ShowText(const engine::Ref<engine::Text>& text, bool shown);
void SetText(const engine::Ref<engine::Text>& text, const std::string& value);

}  // namespace RoundManager
