/*
 * Awake finds the AudioSource on the same object, Start reduces that source and the clip list to
 * one flag, and the PlaySound op then draws against PlayChance before picking a random clip.
 */
#include "game/ai/AnimationAudio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/type_builder.h"

namespace DeriveriDid {

void AnimationAudio::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void AnimationAudio::Start() { soundEnabled = !AudioClips.empty() && audioSource && audioSource->enabled(); }

void AnimationAudio::PlaySound() {
    // The flag is fixed in Start, so the source is read again here in case it has gone since.
    engine::AudioSource* source = audioSource.get();
    if (!soundEnabled || !source) return;
    // The strict comparison keeps a PlayChance of 0 silent even when the draw is 0.
    if (engine::Random::value() < PlayChance)
        source->PlayOneShot(AudioClips[engine::Random::Range(0, static_cast<int>(AudioClips.size()))], VolumeScale);
}

}  // namespace DeriveriDid

HALLPASS_COMPONENT(DeriveriDid::AnimationAudio, "AnimationAudio") {
    using DeriveriDid::AnimationAudio;
    type.Field("AudioClips", &AnimationAudio::AudioClips)
        .Field("VolumeScale", &AnimationAudio::VolumeScale)
        .Field("PlayChance", &AnimationAudio::PlayChance)
        .Op("PlaySound", &AnimationAudio::PlaySound);
}
