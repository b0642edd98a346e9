/*
 * Keeps each source's play state as positions on its own pausable clock, tells the mix system when
 * a sound starts, and logs plays. Play and PlayOneShot record the sound and pass it to
 * AudioMixSystem::Started; from then on the mixer reads the play head, clip start and counters
 * itself, so Stop, Pause and SetTime need no call to it. Enabled listeners sit in a list held by
 * the mix system.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mix.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace engine {

HALLPASS_COMPONENT(AudioSource, "AudioSource") {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
}

HALLPASS_COMPONENT(AudioListener, "AudioListener") { type.Field("volume", &AudioListener::volume); }

void AudioListener::OnEnable() {
    if (auto* mix = World::Current().GetSubsystem<AudioMixSystem>()) mix->listeners_.emplace_back(this);
}
void AudioListener::OnDisable() {
    // Also sweeps out references whose listener is gone.
    if (auto* mix = World::Current().GetSubsystem<AudioMixSystem>())
        std::erase_if(mix->listeners_, [this](const Ref<AudioListener>& l) { return !l || l.get() == this; });
}
// The earliest enabled live listener wins: with A then B enabled, A is heard; disabling and
// enabling A again puts it behind B.
AudioListener* AudioListener::Active() {
    if (auto* mix = World::TryCurrent() ? World::Current().GetSubsystem<AudioMixSystem>() : nullptr)
        for (const auto& l : mix->listeners_)
            if (l) return l.get();
    return nullptr;
}

// --- the source's clock ---------------------------------------------------------------------------
// The play head is computed when asked rather than advanced every frame: a scene full of idle
// sources then costs nothing. The clock is re-based whenever pausing changes how it runs.

double AudioSource::GameTime() const {
    World* w = World::TryCurrent();
    return w ? w->clock().time : 0.0;
}

// With clockBase_ 2, gameAt_ 10 and pitch 1.5, game time 14 gives 2 + 4 * 1.5 = 8. A pitch below 0
// or NaN counts as 0, so the head never runs backwards through pitch.
double AudioSource::Now() const {
    if (paused_) return clockBase_;
    return clockBase_ + (GameTime() - gameAt_) * std::max(0.0f, pitch);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ('" + transform().Path() + "')");
        return;
    }
    if (!clip) return;
    WarnOfPitch();
    // Now() reads gameAt_ and paused_, so the head must be taken before either changes. It is not
    // reset to 0, because the ends of running one-shots are measured on the same clock.
    clockBase_ = Now();
    gameAt_ = GameTime();
    paused_ = false;
    clipStart_ = clockBase_;
    playing_ = true;
    // Ends the voice of an earlier Play. It must come before Started, which copies the count into
    // the new voice.
    ++playCount_;
    Record(clip, volume, false);
    AudioMixSystem::Started(*this, clip, false, 1);
}

// The mixer drops a clip's voice when playCount_ changes and a one-shot's when stopCount_ does.
// Play raises only the first, so it leaves one-shots sounding; Stop ends both.
void AudioSource::Stop() {
    ++playCount_;
    ++stopCount_;
    playing_ = false;
    paused_ = false;
    oneShotEnds_.clear();
}

void AudioSource::Pause() {
    if (paused_) return;
    clockBase_ = Now();
    gameAt_ = GameTime();
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    // clockBase_ still holds the head from Pause; moving only gameAt_ leaves the paused time out.
    // Paused at 3, the head goes on from 3 however long the pause was.
    gameAt_ = GameTime();
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ('" + transform().Path() + "')");
        return;
    }
    if (!oneShot) {
        Log::Warning("PlayOneShot was called with no audio clip ('" + transform().Path() + "')");
        return;
    }
    WarnOfPitch();
    const double now = Now();
    // Ended entries are pruned here, or the list would grow until the next Stop.
    std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
    // An end is a play head position, not a game time: a 2 s sound started at head 5 ends at 7,
    // which at pitch 2 is one game second later.
    oneShotEnds_.push_back(now + oneShot.length());
    Record(oneShot, volume * volumeScale, true);
    // Gets the bare scale, since the mixer multiplies by the source's volume itself.
    AudioMixSystem::Started(*this, oneShot, true, volumeScale);
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    const double now = Now();
    // playing_ stays true after a clip runs out, so its end is found by comparing the head with
    // the length.
    if (playing_ && clip && (loop || now - clipStart_ < clip.length())) return true;
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(), [now](double end) { return end > now; });
}

float AudioSource::time() const {
    if (!playing_ || !clip) return 0;
    const double elapsed = Now() - clipStart_;
    // A 2.5 s loop with 6 s elapsed reads 1.
    if (loop) return static_cast<float>(std::fmod(elapsed, static_cast<double>(clip.length())));
    return elapsed < clip.length() ? static_cast<float>(elapsed) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    // Moves the clip's start, not the head, so one-shots keep their ends: at head 10, SetTime(3)
    // puts the start at 7. Play sets the start anew, so seek after it.
    clipStart_ = Now() - std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip.length()));
}

void AudioSource::WarnOfPitch() const {
    if (!(pitch > 0))
        Log::Error("AudioSource '" + transform().Path() + "': pitch " + std::to_string(pitch) +
                   " is not above 0; its sound holds still until it is");
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// `gain` is the level before mixer group, listener and distance.
void AudioSource::Record(const AudioClip& what, float gain, bool oneShot) {
    AudioPlay p;
    p.source = transform().Path();
    p.clip = what.name();
    p.volume = gain;
    p.oneShot = oneShot;
    p.loop = !oneShot && loop;
    p.mixerGroup = outputAudioMixerGroup;
    if (World* w = World::TryCurrent()) {
        p.time = w->clock().time;
        p.frame = w->clock().frameCount;
    }
    AudioLog::Add(std::move(p));
}

// --- the log of plays ------------------------------------------------------------------------------

namespace {
std::deque<AudioPlay>& Plays() {
    static std::deque<AudioPlay> plays;
    return plays;
}
uint64_t& PlaysEver() {
    static uint64_t total = 0;
    return total;
}
}  // namespace

const std::deque<AudioPlay>& AudioLog::Recent() { return Plays(); }
// Counts plays ever added; neither Clear nor the trimming in Add lowers it.
uint64_t AudioLog::Total() { return PlaysEver(); }
void AudioLog::Clear() { Plays().clear(); }
void AudioLog::Add(AudioPlay play) {
    ++PlaysEver();
    auto& plays = Plays();
    plays.push_back(std::move(play));
    while (plays.size() > kCapacity) plays.pop_front();
}

}  // namespace engine
