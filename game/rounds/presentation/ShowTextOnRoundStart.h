#pragma once
// Announces each round by its number ("Round 2") for ShowForSeconds seconds.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class ShowTextOnRoundStart : public engine::Component {
public:
    std::string PreRoundNumberText;
    std::string PostRoundNumberText;
    int ShowForSeconds = 1;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void OnRoundStart(const Events::RoundStartEvent& e);

private:
    // Each announcement hides the text after its own wait, so an earlier one may hide a later one.
    engine::Routine HideAfter(int seconds);

    engine::Ref<engine::Text> _text;
    RoundEventRegistration<&ShowTextOnRoundStart::OnRoundStart> registration_;
};

}  // namespace RoundManager
