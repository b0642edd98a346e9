#pragma once
// Sound sources and the listener. A source knows what it plays, from when, and whether it still
// plays; its play head follows scaled game time times the pitch, so a non-looping clip stops by
// itself after its length and everything stands still at time scale 0. What it plays is heard
// through AudioMix (audio_mix.h) when an output is attached (the window's sound device, a headless
// capture); without one a source is state only and costs nothing more.
// Every play is written to AudioLog, a short list of recent plays for transcripts and tests.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    // --- settings (scene data) ----------------------------------------------------------------
    AudioClip clip;
    float volume = 1;
    float pitch = 1;  // play-head speed; read whenever the play head is read
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;            // play `clip` each time the source becomes enabled
    std::string outputAudioMixerGroup;  // the mixer group's name; empty: straight to the listener
    // How much the source is placed in the world: 0 heard the same everywhere, 1 attenuated by its
    // distance to the listener (full up to minDistance, then minDistance / distance, no quieter
    // than at maxDistance) and panned by its direction.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    // --- playing ------------------------------------------------------------------------------
    // Plays `clip` from the start (restarting it if it plays). Nothing plays without a clip; a
    // disabled source or one on an inactive object refuses with a warning.
    void Play();
    // Stops the clip and every one-shot; the play head goes back to 0.
    void Stop();
    // Holds the play head (of the clip and the one-shots) until UnPause or Play.
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays, at volume × volumeScale; leaves `clip` alone.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);

    // True while the clip (or a one-shot) is audible: started, not paused, and before its end.
    bool isPlaying() const;
    // Seconds into the clip (within the clip's length); 0 when stopped.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioMixSystem;
    double Now() const;        // the source's own clock: scaled game time × pitch, held while paused
    double GameTime() const;
    void Record(const AudioClip& what, float gain, bool oneShot);
    void WarnOfPitch() const;

    bool playing_ = false;     // Play was called and neither Stop nor the clip's end came since
    bool paused_ = false;
    double clockBase_ = 0;     // Now() at `gameAt_`
    double gameAt_ = 0;
    double clipStart_ = 0;     // Now() when the clip was at 0
    std::vector<double> oneShotEnds_;  // Now() at the end of each one-shot
    uint32_t playCount_ = 0;   // bumped by Play and Stop: a mixer voice of the clip knows its play
    uint32_t stopCount_ = 0;   // bumped by Stop: one-shots started before it are over
};

// The listener: where sounds are heard from (the first enabled one). Its volume scales everything
// heard; with none, spatial sources are heard from the world's origin.
class AudioListener : public Component {
    friend class AudioMixSystem;

public:
    float volume = 1;  // the global listener volume

    void OnEnable() override;
    void OnDisable() override;
    static AudioListener* Active();
};

struct AudioPlay {
    std::string source;  // path of the source's object
    std::string clip;
    float volume = 1;    // the volume it was started at (volume × scale for one-shots)
    bool oneShot = false;
    bool loop = false;
    std::string mixerGroup;
    double time = 0;     // scaled game time
    uint64_t frame = 0;
};

// The most recent plays, oldest first (at most kCapacity).
class AudioLog {
public:
    static constexpr size_t kCapacity = 256;
    static const std::deque<AudioPlay>& Recent();
    // Plays added since the program started (Clear does not reset it): the newest of Recent() are
    // the ones since a caller last looked.
    static uint64_t Total();
    static void Clear();
    static void Add(AudioPlay play);
};

}  // namespace engine
