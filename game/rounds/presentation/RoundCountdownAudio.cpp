/*
 * Remembers the round whose preparation starts, polls its remaining seconds in Update and plays
 * the clip once when they reach the threshold.
 */
#include "game/rounds/presentation/RoundCountdownAudio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace RoundManager {

void RoundCountdownAudio::Awake() {
    _audio = GetComponent<engine::AudioSource>();
    if (!_audio) engine::Log::Error("RoundCountdownAudio " + transform().Path() + ": needs an AudioSource on its object");
}

void RoundCountdownAudio::Update() {
    // The test is not for equality, so a stage that starts with 2 seconds left and a threshold of
    // 3 still plays on its first Update.
    if (!_currentRound || _currentRound->PreperationTime > SecondsLeftToBeginAudio) return;
    if (engine::AudioSource* audio = _audio.get(); audio && Audio) audio->PlayOneShot(Audio, Volume);
    // Forgetting the round makes this a single attempt, even when the source or the clip is
    // missing.
    _currentRound = nullptr;
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::RoundCountdownAudio, "RoundCountdownAudio") {
    using RoundManager::RoundCountdownAudio;
    type.Field("Audio", &RoundCountdownAudio::Audio)
        .Field("Volume", &RoundCountdownAudio::Volume)
        .Field("SecondsLeftToBeginAudio", &RoundCountdownAudio::SecondsLeftToBeginAudio);
}
