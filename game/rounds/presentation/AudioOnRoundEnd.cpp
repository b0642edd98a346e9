/*
 * Awake looks up the audio source once, and the round end handler plays through that stored
 * reference.
 */
#include "game/rounds/presentation/AudioOnRoundEnd.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace RoundManager {

void AudioOnRoundEnd::Awake() {
    _audio = GetComponent<engine::AudioSource>();
    if (!_audio) engine::Log::Error("AudioOnRoundEnd " + transform().Path() + ": needs an AudioSource on its object");
}

void AudioOnRoundEnd::OnRoundEnd(const Events::RoundEndEvent&) {
    // A missing source or an unset clip means silence, not a failure; the source is tested again
    // here because Awake only logs its absence.
    if (engine::AudioSource* audio = _audio.get(); audio && Audio) audio->PlayOneShot(Audio, Volume);
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::AudioOnRoundEnd, "AudioOnRoundEnd") {
    type.Field("Audio", &RoundManager::AudioOnRoundEnd::Audio).Field("Volume", &RoundManager::AudioOnRoundEnd::Volume);
}
