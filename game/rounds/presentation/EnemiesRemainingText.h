#pragma once
// The enemies alive in the round, shown from the end of the preparation stage until the round is over.
// The value is written first and the hiding test follows in the same frame, so the last value is
// written before the text goes.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/rounds/Events/PreperationEndEvent.h"
#include "game/rounds/Round.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class EnemiesRemainingText : public engine::Component {
public:
    std::string PreEnemiesText;
    std::string PostEnemiesText;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void Update() override;
    void OnPreperationEnd(const Events::PreperationEndEvent& e);

private:
    engine::Ref<engine::Text> _text;
    Round* _currentRound = nullptr;
    RoundEventRegistration<&EnemiesRemainingText::OnPreperationEnd> registration_;
};

}  // namespace RoundManager
