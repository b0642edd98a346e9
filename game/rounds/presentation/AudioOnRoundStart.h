#pragma once
// Plays Audio once at Volume on its object's audio source when each round starts.
#include <cstddef>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace engine {
class AudioSource;
}

namespace RoundManager {

class AudioOnRoundStart : public engine::Component {
public:
    engine::AudioClip Audio;
    float Volume = 1;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void OnRoundStart(const Events::RoundStartEvent& e);

private:
    engine::Ref<engine::AudioSource> _audio;
    RoundEventRegistration<&AudioOnRoundStart::OnRoundStart> registration_;
};

}  // namespace RoundManager
