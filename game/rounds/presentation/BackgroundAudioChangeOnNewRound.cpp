/*
 * OnRoundStart picks the clip and Update does the fading, with _audioClipTwo as the link: while it
 * is empty Update does nothing, and the sign of _fadeSpeed tells fading out from fading in.
 */
#include "game/rounds/presentation/BackgroundAudioChangeOnNewRound.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "game/rounds/RoundManager.h"

namespace RoundManager {

void BackgroundAudioChangeOnNewRound::Awake() {
    _audio = GetComponent<engine::AudioSource>();
    if (!_audio) engine::Log::Error("BackgroundAudioChangeOnNewRound " + transform().Path() + ": needs an AudioSource on its object");
}

void BackgroundAudioChangeOnNewRound::OnRoundStart(const Events::RoundStartEvent&) {
    RoundManager* manager = RoundManager::Instance();
    // The index counts from 0 and entries from 1, so index 2 looks for RoundNumber 3; without a
    // manager the number is 0.
    const int number = (manager ? manager->CurrentRoundIndex() : -1) + 1;
    auto entry = std::find_if(Audio.begin(), Audio.end(), [&](const BackgroundAudio& a) { return a.RoundNumber == number; });
    engine::AudioSource* audio = _audio.get();
    // A round without an entry leaves the current music, or a running fade, as it is.
    if (entry == Audio.end() || !audio) return;
    if (_firstPlay) {
        audio->clip = entry->Audio;
        audio->loop = true;
        audio->Play();
        _firstPlay = false;
    } else {
        _fadeSpeed = -1;
        _audioClipTwo = entry->Audio;
    }
}

void BackgroundAudioChangeOnNewRound::Update() {
    engine::AudioSource* audio = _audio.get();
    if (!_audioClipTwo || !audio) return;
    const float step = _fadeSpeed * engine::Time::deltaTime();
    if (_fadeSpeed < 0) {
        // Clamping lets the volume reach exactly 0, which the test below relies on: from 1 with
        // 0.4 second frames it goes 0.6, 0.2, 0.
        audio->volume = std::max(audio->volume + step, 0.0f);
        if (audio->volume == 0) {
            audio->clip = _audioClipTwo;
            audio->Play();
            _fadeSpeed = 1;
        }
    } else if (_fadeSpeed > 0) {
        audio->volume = std::min(audio->volume + step, 1.0f);
        // Emptying the waiting clip ends the fade.
        if (audio->volume == 1) _audioClipTwo = {};
    }
}

}  // namespace RoundManager

HALLPASS_COMPONENT(RoundManager::BackgroundAudioChangeOnNewRound, "BackgroundAudioChangeOnNewRound") {
    type.Field("Audio", &RoundManager::BackgroundAudioChangeOnNewRound::Audio);
}
