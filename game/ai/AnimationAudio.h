#pragma once
// Random sounds for animation events: each PlaySound call plays one of the clips with PlayChance.
// Whether it may play at all is decided once, when first updated.
#include <cstddef>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

namespace DeriveriDid {

class AnimationAudio : public engine::Component {
public:
    std::vector<engine::AudioClip> AudioClips;
    float VolumeScale = 1;
    float PlayChance = 0;  // 0..1 per call

    void Awake() override;
    void Start() override;
    void PlaySound();

private:
    bool soundEnabled = false;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace DeriveriDid
