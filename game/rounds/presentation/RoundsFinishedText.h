/*
 * Declares a component that hears the finished event only while it is enabled, since enabling
 * registers the handler and disabling removes it.
 */
#pragma once
// Shows TextToShow for ShowForSeconds seconds when the last round is over.
#include <cstddef>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/rounds/Events/FinishedRoundsEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace RoundManager {

class RoundsFinishedText : public engine::Component {
public:
    std::string TextToShow;
    int ShowForSeconds = 1;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void OnFinishedRounds(const Events::FinishedRoundsEvent& e);

private:
    // Receives the duration as a copy, so changing ShowForSeconds affects later announcements and
    // not a wait already running.
    engine::Routine HideAfter(int seconds);

    engine::Ref<engine::Text> _text;
    RoundEventRegistration<&RoundsFinishedText::OnFinishedRounds> registration_;
};

}  // namespace RoundManager
