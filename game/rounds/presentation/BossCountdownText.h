#pragma once
// The seconds until the boss comes (3, 2.5, ...), shown from the start of its countdown until it runs out.
// The value is written first and the hiding test follows in the same frame, so the last value is
// written before the text goes.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/rounds/Events/BossCountdownBegunEvent.h"
#include "game/rounds/Round.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class BossCountdownText : public engine::Component {
public:
    std::string PreBossCountdownTimeText;
    std::string PostBossCountdownText;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void Update() override;
    void OnBossCountdownBegun(const Events::BossCountdownBegunEvent& e);

private:
    engine::Ref<engine::Text> _text;
    Round* _currentRound = nullptr;
    RoundEventRegistration<&BossCountdownText::OnBossCountdownBegun> registration_;
};

}  // namespace RoundManager
