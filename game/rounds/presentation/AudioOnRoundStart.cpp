/*
 * Awake stores the audio source that the round start handler later plays through, so a source
 * added after Awake is not picked up.
 */
#include "game/rounds/presentation/AudioOnRoundStart.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace RoundManager {

void AudioOnRoundStart::Awake() {
    _audio = GetComponent<engine::AudioSource>();
    if (!_audio) engine::Log::Error("AudioOnRoundStart " + transform().Path() + ": needs an AudioSource on its object");
}

void AudioOnRoundStart::OnRoundStart(const Events::RoundStartEvent&) {
    // With no source or no clip set the round starts silently; Awake has already logged the
    // missing source.
    if (engine::AudioSource* audio = _audio.get(); audio && Audio) audio->PlayOneShot(Audio, Volume);
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::AudioOnRoundStart, "AudioOnRoundStart") {
    type.Field("Audio", &RoundManager::AudioOnRoundStart::Audio).Field("Volume", &RoundManager::AudioOnRoundStart::Volume);
}
