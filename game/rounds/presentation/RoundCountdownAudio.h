#pragma once
// Plays Audio once when a round's preparation stage is down to SecondsLeftToBeginAudio seconds
// (with the defaults and a 10 s stage: when the countdown shows 3).
#include <cstddef>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/rounds/Events/PreperationStartEvent.h"
#include "game/rounds/Round.h"
#include "game/rounds/RoundEventRegistration.h"

namespace engine {
class AudioSource;
}

namespace RoundManager {

class RoundCountdownAudio : public engine::Component {
public:
    engine::AudioClip Audio;
    float Volume = 1;
    int SecondsLeftToBeginAudio = 3;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void Update() override;
    void OnPreperationStart(const Events::PreperationStartEvent& e) { _currentRound = e.CurrentRound(); }

private:
    engine::Ref<engine::AudioSource> _audio;
    Round* _currentRound = nullptr;
    RoundEventRegistration<&RoundCountdownAudio::OnPreperationStart> registration_;
};

}  // namespace RoundManager
