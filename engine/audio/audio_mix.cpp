#include "engine/audio/audio_mix.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/mixer_groups.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

AudioOutput*& CurrentOutput() {
    static AudioOutput* output = nullptr;
    return output;
}

SubsystemRegistrar audioRegistrar{"audio", 900, [](World& w) { return std::make_unique<AudioMixSystem>(w); }};

// One voice's samples into the stereo block, from clip frame f0 (within the clip) on by `step`
// frames per output frame. `Channels` is the clip's (1 or 2); gains ramp from (l0, r0) to (l1, r1)
// over the block. Sets `ended` when a clip that does not loop runs out.
template <int Channels>
void MixSamples(const float* s, size_t clipFrames, double f0, double step, bool loop, float l0, float r0, float l1,
                float r1, float* out, size_t frames, bool& ended) {
    const float dl = (l1 - l0) / static_cast<float>(frames), dr = (r1 - r0) / static_cast<float>(frames);
    const double n = static_cast<double>(clipFrames);
    const double last = f0 + step * static_cast<double>(frames);
    // The common case: the clip at the output's rate and the block inside the clip. Whole-sample
    // steps from a fixed fraction: no per-sample wrap, end or index arithmetic.
    if (std::abs(step - 1.0) < 1e-6 && last + 1 < n) {
        const size_t j0 = static_cast<size_t>(f0);
        const float b = static_cast<float>(f0 - static_cast<double>(j0)), a = 1 - b;
        const float* p = s + j0 * Channels;
        if (l0 == l1 && r0 == r1) {  // a steady level: the loop the compiler can vectorise
            for (size_t i = 0; i < frames; ++i) {
                if constexpr (Channels == 1) {
                    const float v = a * p[i] + b * p[i + 1];
                    out[2 * i] += l1 * v;
                    out[2 * i + 1] += r1 * v;
                } else {
                    out[2 * i] += l1 * (a * p[2 * i] + b * p[2 * i + 2]);
                    out[2 * i + 1] += r1 * (a * p[2 * i + 1] + b * p[2 * i + 3]);
                }
            }
            return;
        }
        for (size_t i = 0; i < frames; ++i) {
            const float gl = l0 + dl * static_cast<float>(i + 1), gr = r0 + dr * static_cast<float>(i + 1);
            if constexpr (Channels == 1) {
                const float v = a * p[i] + b * p[i + 1];
                out[2 * i] += gl * v;
                out[2 * i + 1] += gr * v;
            } else {
                out[2 * i] += gl * (a * p[2 * i] + b * p[2 * i + 2]);
                out[2 * i + 1] += gr * (a * p[2 * i + 1] + b * p[2 * i + 3]);
            }
        }
        return;
    }
    // Resampled (another rate, a pitch, a time scale): a 32.32 fixed-point position read in runs
    // that stay clear of the clip's end, so the inner loop has no wrap or end test.
    constexpr double kOne = 4294967296.0;  // 2^32
    const uint64_t inc = static_cast<uint64_t>(step * kOne);
    double f = f0;
    size_t i = 0;
    while (i < frames) {
        if (f >= n) {
            if (!loop) {
                ended = true;
                return;
            }
            f = std::fmod(f, n);  // once per turn of the loop, not per sample
        }
        // Output frames whose two source frames both lie before the clip's last frame.
        const double room = (n - 1 - f) / step;
        size_t run = room > 0 ? std::min(frames - i, static_cast<size_t>(room)) : 0;
        if (run > 0) {
            // In chunks, two passes each: the gather of the moving source position (which cannot
            // vectorise) into a small buffer, then the gains and the sum into the block, which can.
            uint64_t pos = static_cast<uint64_t>(f * kOne);
            constexpr size_t kChunk = 128;
            float v[kChunk * Channels];
            for (size_t e = i + run; i < e;) {
                const size_t m = std::min(kChunk, e - i);
                for (size_t k = 0; k < m; ++k, pos += inc) {
                    const size_t j = static_cast<size_t>(pos >> 32);
                    const float b = static_cast<float>(static_cast<uint32_t>(pos)) * (1.0f / 4294967296.0f);
                    if constexpr (Channels == 1) {
                        v[k] = s[j] + b * (s[j + 1] - s[j]);
                    } else {
                        v[2 * k] = s[2 * j] + b * (s[2 * j + 2] - s[2 * j]);
                        v[2 * k + 1] = s[2 * j + 1] + b * (s[2 * j + 3] - s[2 * j + 1]);
                    }
                }
                float* o = out + 2 * i;
                const int first = static_cast<int>(i) + 1;  // a block is far below 2^31 frames
                for (size_t k = 0; k < m; ++k) {
                    const float at = static_cast<float>(first + static_cast<int>(k));
                    const float gl = l0 + dl * at, gr = r0 + dr * at;
                    if constexpr (Channels == 1) {
                        o[2 * k] += gl * v[k];
                        o[2 * k + 1] += gr * v[k];
                    } else {
                        o[2 * k] += gl * v[2 * k];
                        o[2 * k + 1] += gr * v[2 * k + 1];
                    }
                }
                i += m;
            }
            f += step * static_cast<double>(run);
            continue;
        }
        // The last frame of the clip: its neighbour is the first (a loop) or itself.
        const size_t j = std::min(static_cast<size_t>(f), clipFrames - 1);
        const size_t k = j + 1 < clipFrames ? j + 1 : (loop ? 0 : j);
        const float b = static_cast<float>(f - static_cast<double>(j)), a = 1 - b;
        const float gl = l0 + dl * static_cast<float>(i + 1), gr = r0 + dr * static_cast<float>(i + 1);
        if constexpr (Channels == 1) {
            const float v = a * s[j] + b * s[k];
            out[2 * i] += gl * v;
            out[2 * i + 1] += gr * v;
        } else {
            out[2 * i] += gl * (a * s[2 * j] + b * s[2 * k]);
            out[2 * i + 1] += gr * (a * s[2 * j + 1] + b * s[2 * k + 1]);
        }
        ++i;
        f += step;
    }
    if (!loop && f >= n) ended = true;
}

}  // namespace

void AudioMixSystem::SetOutput(AudioOutput* output) { CurrentOutput() = output; }
AudioOutput* AudioMixSystem::Output() { return CurrentOutput(); }

void AudioMixSystem::Started(AudioSource& source, const AudioClip& clip, bool oneShot, float volumeScale) {
    if (!CurrentOutput()) return;  // nobody listens: nothing to keep track of
    World* w = World::TryCurrent();
    if (auto* mix = w ? w->GetSubsystem<AudioMixSystem>() : nullptr) mix->Add(source, clip, oneShot, volumeScale);
}

void AudioMixSystem::Add(AudioSource& source, const AudioClip& clip, bool oneShot, float scale) {
    Voice v;
    v.source = Ref<AudioSource>(&source);
    v.data = ClipBank::Get(clip.name());
    if (!v.data) return;  // reported by the bank; the source still plays as state
    v.oneShot = oneShot;
    v.scale = scale;
    v.count = oneShot ? source.stopCount_ : source.playCount_;
    v.startHead = v.lastHead = source.Now();
    v.order = nextOrder_++;
    if (!oneShot)  // a restarted clip replaces its own voice
        std::erase_if(voices_, [&](const Voice& o) { return !o.oneShot && o.source.get() == &source; });
    if (voices_.size() >= kMaxVoices) {
        // The quietest one-shot (oldest among equals) gives way; clips (music, loops) only when
        // nothing else can.
        auto level = [](const Voice& o) { return o.fresh ? -1.0f : std::max(o.gainL, o.gainR); };
        auto victim = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (it->oneShot && (victim == voices_.end() || level(*it) < level(*victim))) victim = it;
        if (victim == voices_.end()) victim = voices_.begin();
        voices_.erase(victim);
        ++dropped_;
    }
    voices_.push_back(std::move(v));
}

void AudioMixSystem::AdoptPlayingSources() {
    for (AudioSource* s : world_.FindObjectsOfType<AudioSource>())
        if (s->playing_ && s->clip && s->isActiveAndEnabled() &&
            std::none_of(voices_.begin(), voices_.end(), [s](const Voice& v) { return !v.oneShot && v.source.get() == s; }))
            Add(*s, s->clip, false, 1);
}

float AudioMixSystem::GroupGain(const std::string& group) {
    if (group.empty()) return 1;
    for (const auto& [name, gain] : groupGains_)
        if (name == group) return gain;
    float gain = 1;
    if (auto g = MixerGroups::Gain(group)) {
        gain = *g;
    } else if (std::find(unknownGroups_.begin(), unknownGroups_.end(), group) == unknownGroups_.end()) {
        unknownGroups_.push_back(group);
        Log::Warning("Audio: no mixer group '" + group + "' (in " + MixerGroups::kFile +
                     "); its sources go straight to the listener");
    }
    groupGains_.emplace_back(group, gain);
    return gain;
}

bool AudioMixSystem::Render(Voice& v, double from, double to, bool loop, float gainL, float gainR, float* out,
                            size_t frames) {
    const ClipSamples& c = *v.data;
    const float l0 = v.fresh ? gainL : v.gainL, r0 = v.fresh ? gainR : v.gainR;
    v.gainL = gainL;
    v.gainR = gainR;
    v.fresh = false;
    const size_t clipFrames = c.frames();
    if (clipFrames == 0) return false;
    const double rate = c.rate;
    if (!loop && from * rate >= static_cast<double>(clipFrames)) return false;
    if (!(to > from)) return true;  // held: paused, time scale 0, pitch 0
    if (l0 == 0 && r0 == 0 && gainL == 0 && gainR == 0)  // silent, but its time goes on
        return loop || to * rate < static_cast<double>(clipFrames);
    bool ended = false;
    const double step = (to - from) * rate / static_cast<double>(frames);
    // A loop's position counts up through every turn; the samples are read within one.
    double f0 = from * rate;
    if (loop) {
        f0 = std::fmod(f0, static_cast<double>(clipFrames));
        if (f0 < 0) f0 += static_cast<double>(clipFrames);
    }
    if (f0 < 0) {  // not started yet within this block (a backwards seek): start where it begins
        return true;
    }
    if (c.channels == 1) MixSamples<1>(c.samples.data(), clipFrames, f0, step, loop, l0, r0, gainL, gainR, out, frames, ended);
    else MixSamples<2>(c.samples.data(), clipFrames, f0, step, loop, l0, r0, gainL, gainR, out, frames, ended);
    return !ended;
}

void AudioMixSystem::Mix(float* stereo, size_t frames) {
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    if (frames == 0) return;
    groupGains_.clear();
    const AudioListener* listener = AudioListener::Active();
    const Vector3 ear = listener ? listener->transform().position() : Vector3{0, 0, 0};
    const Quaternion facing = listener ? listener->transform().rotation() : Quaternion{1, 0, 0, 0};
    const float master = listener ? std::max(0.0f, listener->volume) : 1.0f;

    std::erase_if(voices_, [&](Voice& v) {
        AudioSource* s = v.source.get();
        if (!s) return true;
        if (v.oneShot ? s->stopCount_ != v.count : (s->playCount_ != v.count || !s->playing_)) return true;
        if (!(s->pitch > 0) && !v.pitchWarned) {
            v.pitchWarned = true;
            Log::Error("AudioSource '" + s->transform().Path() + "': pitch " + std::to_string(s->pitch) +
                       " is not above 0; its sound holds still until it is");
        }
        const double head = s->Now();
        const double to = head - (v.oneShot ? v.startHead : s->clipStart_);
        const double from = to - (head - v.lastHead);
        v.lastHead = head;

        float gain = (s->mute ? 0.0f : std::max(0.0f, s->volume)) * std::max(0.0f, v.scale) *
                     GroupGain(s->outputAudioMixerGroup) * master;
        float pan = 0;
        const float blend = std::clamp(s->spatialBlend, 0.0f, 1.0f);
        if (blend > 0) {
            const Vector3 toSource = glm::inverse(facing) * (s->transform().position() - ear);
            const float distance = glm::length(toSource);
            const float nearest = std::max(s->minDistance, 1e-3f);
            const float farthest = std::max(s->maxDistance, nearest);
            const float attenuation = nearest / std::clamp(distance, nearest, farthest);
            gain *= 1 + blend * (attenuation - 1);
            if (distance > 1e-4f) pan = blend * std::clamp(toSource.x / distance, -1.0f, 1.0f);
        }
        if (!std::isfinite(gain)) gain = 0;  // a NaN volume set from code is silence, not noise
        const float gainL = gain * std::min(1.0f, 1 - pan), gainR = gain * std::min(1.0f, 1 + pan);
        const bool loop = !v.oneShot && s->loop;
        return !Render(v, from, to, loop, gainL, gainR, stereo, frames);
    });
}

void AudioMixSystem::EndFrame() {
    AudioOutput* output = CurrentOutput();
    if (!output) return;
    if (adoptedFor_ != output) {  // sources that were playing before anyone listened
        adoptedFor_ = output;
        AdoptPlayingSources();
    }
    realTime_ += world_.clock().unscaledDeltaTime;
    const uint64_t due = static_cast<uint64_t>(std::llround(realTime_ * kRate));
    if (due <= written_) return;
    const size_t frames = static_cast<size_t>(due - written_);
    block_.resize(2 * frames);
    Mix(block_.data(), frames);
    output->Write(block_.data(), frames);
    written_ = due;
    if (dropped_ > 0) {
        Log::Warning("Audio: " + std::to_string(dropped_) + " sounds dropped (at most " + std::to_string(kMaxVoices) +
                     " voices play at once)");
        dropped_ = 0;
    }
}

}  // namespace engine
