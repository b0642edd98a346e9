// The mixer: one 1/60 s block (800 frames at 48 kHz) of 64 playing voices through the whole graph
// (sources, groups, listener, gain ramps) against a plain loop summing the same 64 pre-decoded
// buffers into the same stereo block. Then the hand-over to the sound device: the device thread's
// take of one 1024-frame buffer from the ring while the game thread writes into it, against a plain
// copy of the same frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/alternation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mix.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_ring.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/mixer_groups.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

constexpr int kVoices = 64;
constexpr size_t kBlock = AudioMixSystem::kRate / 60;

class NullOutput : public AudioOutput {
public:
    void Write(const float*, size_t) override {}
};

std::vector<float> Tone(int voice) {
    std::vector<float> s(AudioMixSystem::kRate);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.01f * std::sin(0.01f * static_cast<float>(i) * (1 + voice % 7));
    return s;
}

// 64 looping sources in a world, half of them in a mixer group, every fourth placed in space.
struct MixScene {
    explicit MixScene(float pitch, bool spatial) {
        // A clip of its own for each voice, as the baseline sums 64 buffers of its own: both read
        // the same amount of memory (64 seconds of samples, far more than the caches hold).
        std::string clips = "{";
        for (int i = 0; i < kVoices; ++i) clips += (i ? ", \"tone" : "\"tone") + std::to_string(i) + "\": 1.0";
        AudioClipTable::LoadFromText(clips + "}", "clips.json");
        AudioMixerTable::LoadFromText(R"({"MainMixer": {"vM": -3, "vFX": 0, "Master": 0}})", "mixers.json");
        MixerGroups::LoadFromText(R"({"Master": {"mixer": "MainMixer", "volume": "Master"},
            "Music": {"mixer": "MainMixer", "volume": "vM", "parent": "Master"}})", "groups.json");
        for (int i = 0; i < kVoices; ++i) {
            ClipSamples c;
            c.rate = AudioMixSystem::kRate;
            c.channels = 1;
            c.samples = Tone(0);
            ClipBank::Put("tone" + std::to_string(i), c);
        }
        AudioMixSystem::SetOutput(&output);
        world.CreateObject("Ears")->AddComponent<AudioListener>();
        for (int i = 0; i < kVoices; ++i) {
            auto* s = world.CreateObject("Voice")->AddComponent<AudioSource>();
            s->playOnAwake = false;
            s->clip = AudioClip::Find("tone" + std::to_string(i));
            s->loop = true;
            s->pitch = pitch;
            s->volume = 0.5f + 0.005f * i;
            if (i % 2) s->outputAudioMixerGroup = "Music";
            if (spatial || i % 4 == 0) {
                s->spatialBlend = 1;
                s->transform().SetPosition({static_cast<float>(i % 8) - 4, 0, static_cast<float>(i / 8) + 1});
            }
            s->Play();
        }
        mix = world.GetSubsystem<AudioMixSystem>();
        out.resize(2 * kBlock);
        Block();  // past the first block, which starts the voices without a ramp
    }
    ~MixScene() {
        AudioMixSystem::SetOutput(nullptr);
        ClipBank::Reset();
        MixerGroups::Reset();
        AudioMixerTable::Reset();
        AudioClipTable::Reset();
    }
    void Block() {
        world.clock().time += 1.0 / 60.0;  // the sources' play heads move on by one frame
        mix->Mix(out.data(), kBlock);
    }

    NullOutput output;
    World world;
    AudioMixSystem* mix = nullptr;
    std::vector<float> out;
};

void BM_Mix64Voices(benchmark::State& state) {
    MixScene scene(state.range(0) == 0 ? 1.0f : 1.1f, state.range(1) != 0);
    if (scene.mix->voiceCount() != kVoices) state.SkipWithError("voices missing");
    for (auto _ : state) {
        scene.Block();
        benchmark::DoNotOptimize(scene.out.data());
        benchmark::ClobberMemory();
    }
    state.counters["voices"] = static_cast<double>(scene.mix->voiceCount());
}
BENCHMARK(BM_Mix64Voices)->ArgNames({"resampled", "all_spatial"})->Args({0, 0})->Args({1, 0})->Args({0, 1});

// The baseline: the same 64 pre-decoded buffers (a second each, read on at a moving offset) summed
// into the same stereo block, nothing else.
struct SumOf64Buffers {
    SumOf64Buffers() {
        for (int i = 0; i < kVoices; ++i) buffers.push_back(Tone(0));
    }
    void Block() {
        std::fill(out.begin(), out.end(), 0.0f);
        for (const auto& b : buffers) {
            const float* p = b.data() + at;
            for (size_t i = 0; i < kBlock; ++i) {
                out[2 * i] += p[i];
                out[2 * i + 1] += p[i];
            }
        }
        at = (at + kBlock) % (AudioMixSystem::kRate - kBlock);
    }

    std::vector<std::vector<float>> buffers;
    std::vector<float> out = std::vector<float>(2 * kBlock);
    size_t at = 0;
};

void BM_Sum64Buffers(benchmark::State& state) {
    SumOf64Buffers sum;
    for (auto _ : state) {
        sum.Block();
        benchmark::DoNotOptimize(sum.out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Sum64Buffers);

// The mix and the baseline timed in alternation, block by block, so a change of load lands on both
// sides of the ratio.
void BM_MixVsSumInAlternation(benchmark::State& state) {
    MixScene scene(state.range(0) == 0 ? 1.0f : 1.1f, state.range(1) != 0);
    if (scene.mix->voiceCount() != kVoices) state.SkipWithError("voices missing");
    SumOf64Buffers sum;
    bench::Alternation timed;
    for (auto _ : state) {
        timed.Case([&] {
            scene.Block();
            benchmark::DoNotOptimize(scene.out.data());
            benchmark::ClobberMemory();
        });
        timed.Baseline([&] {
            sum.Block();
            benchmark::DoNotOptimize(sum.out.data());
            benchmark::ClobberMemory();
        });
    }
    timed.Report<std::micro>(state, "mix_us", "sum_us");
}
BENCHMARK(BM_MixVsSumInAlternation)->ArgNames({"resampled", "all_spatial"})->Args({0, 0})->Args({1, 0})->Args({0, 1});

// The device thread's side of the hand-over while a game thread keeps writing 800-frame blocks.
void BM_DeviceTakesABuffer(benchmark::State& state) {
    AudioRing ring(8192);
    std::atomic<bool> done{false};
    std::thread game([&] {
        std::vector<float> block(2 * kBlock, 0.25f);
        while (!done.load(std::memory_order_relaxed)) {
            if (ring.Push(block.data(), kBlock) < kBlock) std::this_thread::yield();
        }
    });
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        const size_t got = ring.Pop(out.data(), 1024);
        std::fill(out.begin() + 2 * static_cast<std::ptrdiff_t>(got), out.end(), 0.0f);
        benchmark::DoNotOptimize(out.data());
    }
    done = true;
    game.join();
}
BENCHMARK(BM_DeviceTakesABuffer)->UseRealTime();

void BM_CopyABuffer(benchmark::State& state) {
    std::vector<float> in(2 * 1024, 0.25f), out(2 * 1024);
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size() * sizeof(float));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyABuffer)->UseRealTime();

}  // namespace
