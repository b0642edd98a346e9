/*
 * Plays random hit and hurt clips through separate sources, so one kind does not hold back the
 * other. The static entry points drop a request while their source is busy, then hand over to the
 * instance methods.
 */
#include "game/missions/soundFxHits.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/type_builder.h"

HALLPASS_COMPONENT(soundFxHits, "soundFxHits") {
    type.Field("AS_HIT", &soundFxHits::AS_HIT)
        .Field("AS_HURT", &soundFxHits::AS_HURT)
        .Field("AS_ALARM_FX", &soundFxHits::AS_ALARM_FX)
        .Field("clipsHit", &soundFxHits::clipsHit)
        .Field("clipsHurt", &soundFxHits::clipsHurt)
        .Field("onceAlarm", &soundFxHits::onceAlarm)
        .Op("PlayHit", &soundFxHits::PlayHit)
        .Op("PlayHurt", &soundFxHits::PlayHurt)
        .Op("alarm2", &soundFxHits::alarm2);
}

namespace {
void PlayRandom(engine::AudioSource* source, const std::vector<engine::AudioClip>& clips) {
    if (!source || clips.empty()) return;
    // Range leaves out its upper end for integers: 3 clips give index 0, 1 or 2. The empty test
    // above keeps the index valid.
    source->clip = clips[engine::Random::Range(0, static_cast<int>(clips.size()))];
    source->Play();
}
bool Busy(const engine::Ref<engine::AudioSource>& source) { return source && source->isPlaying(); }
}  // namespace

void soundFxHits::Awake() { instance = this; }

void soundFxHits::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void soundFxHits::PlayHit() {
    PlayRandom(AS_HIT.get(), clipsHit);
    // The flag is not reset here, so later hits play without the alarm. The alarm starts even when
    // there is no hit clip to play.
    if (!onceAlarm) {
        onceAlarm = true;
        if (auto* alarm = AS_ALARM_FX.get()) alarm->Play();
        Invoke("alarm2", 4);
    }
}

void soundFxHits::PlayHurt() { PlayRandom(AS_HURT.get(), clipsHurt); }

void soundFxHits::alarm2() {
    if (auto* alarm = AS_ALARM_FX.get()) alarm->Stop();
}

void soundFxHits::PlayHitS() {
    soundFxHits* s = instance.get();
    if (!s || Busy(s->AS_HIT)) return;
    s->PlayHit();
}

void soundFxHits::PlayHurtS() {
    soundFxHits* s = instance.get();
    if (!s || Busy(s->AS_HURT)) return;
    s->PlayHurt();
}
