#pragma once
// Background music per round: the first round with an entry starts its clip at once (looping);
// a later one fades the playing music out at one volume unit per second, switches to its clip and
// fades it in to full volume.
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "game/rounds/Events/RoundStartEvent.h"
#include "game/rounds/RoundEventRegistration.h"

namespace engine {
class AudioSource;
}

namespace RoundManager {

struct BackgroundAudio {
    int RoundNumber = 0;  // 1 for the first round
    engine::AudioClip Audio;

    static void Describe(engine::RecordFields<BackgroundAudio>& f) {
        f("RoundNumber", &BackgroundAudio::RoundNumber)("Audio", &BackgroundAudio::Audio);
    }
};

class BackgroundAudioChangeOnNewRound : public engine::Component {
public:
    std::vector<BackgroundAudio> Audio;

    void Awake() override;
    void OnEnable() override { registration_.Register(*this); }
    void OnDisable() override { registration_.Unregister(); }
    void Update() override;
    void OnRoundStart(const Events::RoundStartEvent& e);

private:
    engine::Ref<engine::AudioSource> _audio;
    engine::AudioClip _audioClipTwo;  // waiting to be faded in
    float _fadeSpeed = 1;
    bool _firstPlay = true;
    RoundEventRegistration<&BackgroundAudioChangeOnNewRound::OnRoundStart> registration_;
};

}  // namespace RoundManager
