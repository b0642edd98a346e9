#pragma once
// Plays Audio once at Volume on its object's audio source when each round ends.
#include <cstddef>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/rounds/Events/RoundEndEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace engine {
class AudioSource;
}

namespace RoundManager {

class AudioOnRoundEnd : public engine::Component {
public:
    engine::AudioClip Audio;
    float Volume = 1;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void OnRoundEnd(const Events::RoundEndEvent& e);

private:
    engine::Ref<engine::AudioSource> _audio;
    RoundEventRegistration<&AudioOnRoundEnd::OnRoundEnd> registration_;
};

}  // namespace RoundManager
