#pragma once
// The mixing graph: every playing source (its clip and its one-shots, as voices) through its mixer
// group to the listener, into the attached output. At the end of each frame the mixer renders the
// frame's real time as samples: each voice moves from where its source's play head was at the last
// block to where it is now, so pitch, pausing and the time scale are heard exactly as the sources
// report them (time scale 0 holds every voice still, and silent).
//
// A voice's level: source volume × one-shot scale × its group's chain of mixer levels (dB, -80 is
// silence) × the listener's volume × distance attenuation; spatial sources are panned by their
// direction from the listener. Level changes ramp over a block, so faders and tweens do not click.
// At most kMaxVoices play: a new sound beyond that drops the quietest one-shot (the oldest of equals).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/clip_decoder.h"
#include "engine/core/ref.h"
#include "engine/core/subsystem.h"

namespace engine {

class AudioListener;
class AudioSource;
class World;

class AudioMixSystem : public Subsystem {
public:
    static constexpr int kRate = 48000;
    static constexpr size_t kMaxVoices = 64;

    // The output every World mixes into at the end of each frame. Without one (the default) nothing
    // is decoded or mixed. The caller keeps it alive until it sets another (or nullptr).
    static void SetOutput(AudioOutput* output);
    static AudioOutput* Output();

    explicit AudioMixSystem(World& world) : world_(world) {}
    void EndFrame() override;

    // Mixes `frames` stereo frames of what plays now into `stereo` (overwritten) and moves every
    // voice on to its source's present play head.
    void Mix(float* stereo, size_t frames);
    size_t voiceCount() const { return voices_.size(); }
    uint64_t framesMixed() const { return written_; }

    // From AudioSource: a clip (or a one-shot) started on `source`.
    static void Started(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale);

private:
    friend class AudioListener;
    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<const ClipSamples> data;
        bool oneShot = false;
        float scale = 1;
        uint32_t count = 0;     // the source's play (clip) or stop (one-shot) count at the start
        double startHead = 0;   // one-shot: the source's play head at its start
        double lastHead = 0;    // the source's play head at the end of the last block
        float gainL = 0, gainR = 0;
        bool fresh = true;      // no block mixed yet: start at the level, without a ramp
        bool pitchWarned = false;
        uint64_t order = 0;
    };

    void Add(AudioSource& source, const AudioClip& clip, bool oneShot, float scale);
    void AdoptPlayingSources();
    float GroupGain(const std::string& group);
    // Mixes one voice between the clip positions `from` and `to` (seconds); false once it has ended.
    static bool Render(Voice& v, double from, double to, bool loop, float gainL, float gainR, float* out, size_t frames);

    World& world_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<float> block_;
    std::vector<std::string> unknownGroups_;
    std::vector<std::pair<std::string, float>> groupGains_;  // this block's, by group name
    uint64_t nextOrder_ = 0;
    uint64_t written_ = 0;     // frames handed to the output
    double realTime_ = 0;      // unscaled seconds mixed for
    size_t dropped_ = 0;       // sounds dropped for want of a voice since the last frame
    AudioOutput* adoptedFor_ = nullptr;
};

}  // namespace engine
