#pragma once
// The seconds left of a round's preparation stage (9, 8, ... 0 for a 10 s stage), shown from the
// stage's start until it is over.
// The value is written first and the hiding test follows in the same frame, so the last value is
// written before the text goes.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/rounds/Events/PreperationStartEvent.h"
#include "game/rounds/Round.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class PreperationCountdownText : public engine::Component {
public:
    std::string PrePreperationTimeText;
    std::string PostPreperationTimeText;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void Update() override;
    void OnPreperationStart(const Events::PreperationStartEvent& e);

private:
    engine::Ref<engine::Text> _text;
    Round* _currentRound = nullptr;
    RoundEventRegistration<&PreperationCountdownText::OnPreperationStart> registration_;
};

}  // namespace RoundManager
