// The mix as heard: sources through groups and the listener into a captured WAV file, measured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/audio/audio_mix.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/mixer_groups.h"
#include "engine/audio/wav_capture.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/engine/audio/wav_reader.h"

namespace {

using namespace engine;
using audio_test::Wav;

// The same step twice: the float drives the world, the double is the slack allowed when a sound's
// start is measured in the capture.
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBlock = 1.0 / 60.0;

// A sine at 0.5 of full scale: loud enough to measure, far from clipping when a few add up.
ClipSamples Sine(double hz, double seconds, int rate = AudioMixSystem::kRate) {
    // The sample count is seconds times rate, so "low" gets 2.0 * 22050 = 44100 samples. A sine
    // with peak 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, the level the tests below compare
    // with.
    ClipSamples c;
    c.rate = rate;
    c.channels = 1;
    c.samples.resize(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < c.samples.size(); ++i)
        c.samples[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return c;
}

// Tables, clip samples and the mixer's output are static state shared by the whole process, so
// SetUp fills them and TearDown empties them for each test. A test then starts sources, runs
// frames and calls Capture once at the end; the times it measures are sums of its Seconds calls,
// counted from the first recorded frame.
class AudioMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        // The loaders return an error, so an empty result means success. The lengths here match
        // the sines put in the bank below: the table decides how long a source counts as playing,
        // the bank what is heard.
        ASSERT_FALSE(AudioClipTable::LoadFromText(R"({"tone": 1.0, "short": 0.25, "low": 2.0})", "clips.json"));
        ASSERT_FALSE(AudioMixerTable::LoadFromText(R"({"MainMixer": {"vM": 0, "vFX": 0, "Master": 0}})", "mixers.json"));
        ASSERT_FALSE(MixerGroups::LoadFromText(R"({"Master": {"mixer": "MainMixer", "volume": "Master"},
            "Music": {"mixer": "MainMixer", "volume": "vM", "parent": "Master"},
            "FX": {"mixer": "MainMixer", "volume": "vFX", "parent": "Master"}})", "groups.json"));
        ClipBank::Put("tone", Sine(440, 1.0));
        ClipBank::Put("short", Sine(1000, 0.25));
        ClipBank::Put("low", Sine(220, 2.0, 22050));
        // The process id keeps test processes running side by side from writing the same file.
        file = std::filesystem::path(::testing::TempDir()) / ("hallpass_mix_" + std::to_string(::getpid()) + ".wav");
        ASSERT_FALSE(wav.Open(file));
        AudioMixSystem::SetOutput(&wav);
        listener = world.CreateObject("Ears")->AddComponent<AudioListener>();
    }
    void TearDown() override {
        // The output comes off the mixer before the file is closed, so no frame can be written to
        // a closed capture. After Capture both steps are repeats.
        AudioMixSystem::SetOutput(nullptr);
        wav.Close();
        std::filesystem::remove(file);
        Time::SetTimeScale(1);
        ClipBank::Reset();
        MixerGroups::Reset();
        AudioClipTable::Reset();
        AudioMixerTable::Reset();
    }

    AudioSource& Source(const char* clip, const char* group = "", bool loop = false) {
        // AddComponent comes first and playOnAwake is cleared before the clip is set, so the
        // source stays quiet until the test calls Play.
        auto* s = world.CreateObject(std::string("Speaker ") + clip)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = AudioClip::Find(clip);
        s->loop = loop;
        s->outputAudioMixerGroup = group;
        return *s;
    }
    // Rounded, not truncated, so a product just under a whole number does not lose a frame: 0.25 s
    // is 15 frames.
    void Seconds(double s) { world.RunFrames(static_cast<int>(std::lround(s * 60)), kFrame); }
    // Ends the recording: frames run after this call are not in the file, so it belongs after the
    // last Seconds.
    Wav Capture() {
        AudioMixSystem::SetOutput(nullptr);
        EXPECT_FALSE(wav.Close());
        Wav w = audio_test::ReadWav(file);
        EXPECT_EQ(w.rate, AudioMixSystem::kRate);
        return w;
    }
    // A failed ASSERT returns from this helper alone, and the test carries on after it.
    static void SetDb(const char* parameter, float dB) { ASSERT_TRUE(AudioMixer::Find("MainMixer").SetFloat(parameter, dB)); }

    World world;
    WavCapture wav;
    std::filesystem::path file;
    AudioListener* listener = nullptr;
};

TEST_F(AudioMixTest, AClipSoundsFromTheFrameItIsPlayedAtItsPitch) {
    AudioSource& s = Source("tone");
    Seconds(0.5);
    s.Play();
    // Read before the next frame runs, so it is the clock at Play, about 0.5 s. The sound may
    // start up to one block later, which is the bound on the onset.
    const double playedAt = Time::time();
    Seconds(1.5);
    AudioSource& fast = Source("tone");
    fast.pitch = 2;
    fast.Play();
    Seconds(0.5);
    AudioSource& low = Source("low");  // 22050 Hz: resampled to the mixer's rate
    low.Play();
    Seconds(0.5);
    const Wav w = Capture();

    const double onset = w.Onset();
    EXPECT_GE(onset, playedAt - 1e-6);
    EXPECT_LE(onset, playedAt + kBlock);
    EXPECT_NEAR(w.Rms(playedAt + 0.1, playedAt + 0.9), 0.5 / std::sqrt(2.0), 0.02);  // the sine, unchanged
    EXPECT_LT(w.Rms(playedAt + 1.05, 2.0), 1e-3);  // a one-second clip is over after a second
    // Crossings is a rate per second, and a sine crosses zero twice a cycle: 440 Hz gives 880.
    EXPECT_NEAR(w.Crossings(playedAt + 0.1, playedAt + 0.9), 880, 880 * 0.02);
    EXPECT_NEAR(w.Crossings(2.05, 2.45), 1760, 1760 * 0.02);  // pitch 2: an octave up, half as long
    // 220 Hz gives 440. Played at 48 kHz without resampling, the 22050 Hz samples would sound near
    // 479 Hz, or 958 crossings.
    EXPECT_NEAR(w.Crossings(2.55, 2.95), 440, 440 * 0.02);
}

TEST_F(AudioMixTest, TheMusicGroupAtMinus80IsSilentWhileEffectsSound) {
    AudioSource& music = Source("tone", "Music", true);
    AudioSource& fx = Source("short", "FX");
    // Set before Play, so that not even the first block of music is heard.
    SetDb("vM", -80);
    music.Play();
    Seconds(0.5);
    fx.Play();
    Seconds(0.5);
    SetDb("vM", 0);  // the switch back on
    Seconds(0.5);
    SetDb("Master", -6);  // a parent group's level applies to its children
    Seconds(0.5);
    const Wav w = Capture();

    // Exactly zero, not merely quiet: -80 dB taken as a plain factor would be 0.0001 and leave a
    // trace. The bottom of the scale has to mean silence.
    EXPECT_EQ(w.Rms(0, 0.5), 0.0);
    EXPECT_GT(w.Rms(0.55, 0.7), 0.3);
    EXPECT_EQ(w.Rms(0.8, 1.0), 0.0);
    const double on = w.Rms(1.1, 1.45);
    EXPECT_NEAR(on, 0.5 / std::sqrt(2.0), 0.02);
    // -6 dB is a factor of 10^(-6/20), about 0.501. Dividing by the level measured before the
    // change leaves the parent's share alone.
    EXPECT_NEAR(w.Rms(1.6, 1.95) / on, std::pow(10.0, -6 / 20.0), 0.02);
}

TEST_F(AudioMixTest, SpatialSourcesFadeWithDistanceAndPanByDirection) {
    AudioSource& s = Source("tone", "", true);
    s.spatialBlend = 1;
    s.minDistance = 1;
    // Straight ahead of the listener, which has not been moved or turned yet.
    s.transform().SetPosition({0, 0, 2});
    s.Play();
    Seconds(0.5);
    s.transform().SetPosition({0, 0, 8});
    Seconds(0.5);
    s.transform().SetPosition({5, 0, 0});  // to the listener's right
    Seconds(0.5);
    listener->transform().SetRotation(FromEuler({0, 180, 0}));  // turned round: now on the left
    Seconds(0.5);
    const Wav w = Capture();

    // The windows keep clear of the moves at 0.5, 1.0 and 1.5 s, so each measures one position.
    const double near = w.Rms(0.1, 0.45), far = w.Rms(0.6, 0.95);
    EXPECT_GT(near, 0.05);
    EXPECT_NEAR(near / far, 4.0, 0.2);  // logarithmic roll-off: 2 m against 8 m
    // The last argument picks the channel: 0 is left, 1 is right.
    EXPECT_LT(w.Rms(1.1, 1.45, 0), 1e-3);
    EXPECT_GT(w.Rms(1.1, 1.45, 1), 0.05);
    EXPECT_GT(w.Rms(1.6, 1.95, 0), 0.05);
    EXPECT_LT(w.Rms(1.6, 1.95, 1), 1e-3);
}

TEST_F(AudioMixTest, ALoopGoesOnPastItsLengthAndAOneShotEnds) {
    AudioSource& looping = Source("short", "", true);
    AudioSource& once = Source("tone");
    looping.Play();
    Seconds(1.0);
    looping.Stop();
    // The one-shot goes through a source whose own clip was not started, so the source counts as
    // playing just as long as the one-shot lasts, until 1.25 s.
    once.PlayOneShot(AudioClip::Find("short"), 0.5f);
    Seconds(1.0);
    const Wav w = Capture();

    // Each window lies inside one 0.25 s pass of the loop, the first to the fourth, so a loop that
    // failed to restart would leave a later window silent.
    for (double at : {0.1, 0.3, 0.55, 0.8}) EXPECT_NEAR(w.Rms(at, at + 0.15), 0.5 / std::sqrt(2.0), 0.03) << at;
    EXPECT_NEAR(w.Rms(1.05, 1.2), 0.25 / std::sqrt(2.0), 0.02);  // the one-shot at half volume
    EXPECT_LT(w.Rms(1.3, 2.0), 1e-3);
    EXPECT_FALSE(once.isPlaying());
}

TEST_F(AudioMixTest, TimeScaleZeroAndPauseHoldTheSoundStill) {
    AudioSource& s = Source("tone", "", true);
    s.Play();
    Seconds(0.5);
    // The capture keeps growing while game time stands still, which is why the held half second
    // shows up as silence from 0.5 to 1.0 s.
    Time::SetTimeScale(0);
    Seconds(0.5);
    Time::SetTimeScale(1);
    Seconds(0.5);
    s.Pause();
    Seconds(0.5);
    s.UnPause();
    Seconds(0.5);
    const Wav w = Capture();

    EXPECT_GT(w.Rms(0.1, 0.45), 0.3);
    // The window opens 0.02 s after the change, a little more than one block of 0.0167 s.
    EXPECT_EQ(w.Rms(0.52, 1.0), 0.0);
    EXPECT_GT(w.Rms(1.05, 1.45), 0.3);
    EXPECT_EQ(w.Rms(1.52, 2.0), 0.0);
    EXPECT_GT(w.Rms(2.05, 2.45), 0.3);
}

TEST_F(AudioMixTest, WithoutAnOutputNothingIsMixedOrDecoded) {
    AudioMixSystem::SetOutput(nullptr);
    ClipBank::Reset();  // "tone" would now have to be read from a file, which does not exist
    AudioSource& s = Source("tone");
    s.Play();
    s.PlayOneShot(AudioClip::Find("short"));
    Seconds(0.5);
    auto* mix = world.GetSubsystem<AudioMixSystem>();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->voiceCount(), 0u);
    EXPECT_EQ(mix->framesMixed(), 0u);
    // The clip lasts 1 s and 0.5 s have passed. The play head moves with the game's time, whether
    // or not anything is mixed.
    EXPECT_TRUE(s.isPlaying());  // still the state it always was
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "Audio clip"));
}

TEST_F(AudioMixTest, AnOutputAttachedLateHearsWhatAlreadyPlays) {
    AudioMixSystem::SetOutput(nullptr);
    AudioSource& s = Source("tone", "", true);
    s.Play();
    Seconds(0.5);
    AudioMixSystem::SetOutput(&wav);
    Seconds(0.5);
    const Wav w = Capture();
    // The half second before the output was attached is not recorded, so time 0 in the file is the
    // moment of attaching.
    EXPECT_NEAR(w.seconds(), 0.5, 1e-3);
    EXPECT_GT(w.Rms(0.05, 0.5), 0.3);
}

// --- bad values -------------------------------------------------------------------------------

TEST_F(AudioMixTest, MixerLevelsOfNaNOrAbove20dBAreRefusedAndTheLevelKept) {
    AudioMixer main = AudioMixer::Find("MainMixer");
    ASSERT_TRUE(main.SetFloat("vFX", -12));
    for (float bad : {std::nanf(""), 20.5f, INFINITY}) {
        SCOPED_TRACE(bad);
        // Cleared on each pass, so the message found below must come from this value and not the
        // one before.
        Log::Clear();
        EXPECT_FALSE(main.SetFloat("vFX", bad));
        // Starts at something other than -12, so a read that wrote nothing would fail the
        // comparison.
        float dB = 0;
        ASSERT_TRUE(main.GetFloat("vFX", dB));
        EXPECT_EQ(dB, -12.0f);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "a level is a number of dB up to +20; kept -12"));
    }
    // The limit itself is allowed; 20.5 above was refused.
    EXPECT_TRUE(main.SetFloat("vFX", 20));
    EXPECT_TRUE(main.SetFloat("vFX", -200));  // below the bottom is silence, as -80
    EXPECT_EQ(MixerGroups::Gain("FX").value(), 0.0f);
    auto error = AudioMixerTable::LoadFromText(R"({"MainMixer": {"vM": 30}})", "loud.json");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("loud.json: parameter 'vM' of mixer 'MainMixer' is above +20 dB"), std::string::npos) << *error;
}

TEST_F(AudioMixTest, APitchOfZeroOrLessIsReportedAndHoldsTheSoundStill) {
    AudioSource& s = Source("tone", "", true);
    for (float bad : {0.0f, -1.0f}) {
        SCOPED_TRACE(bad);
        Log::Clear();
        s.pitch = bad;
        s.Play();
        Seconds(0.25);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "pitch"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "is not above 0; its sound holds still"));
        EXPECT_EQ(s.time(), 0.0f);
    }
    s.pitch = 1;
    // There is no new Play: the source counted as playing all along, so a valid pitch is enough to
    // set it going at 0.5 s.
    Seconds(0.5);
    const Wav w = Capture();
    EXPECT_EQ(w.Rms(0, 0.5), 0.0);
    EXPECT_GT(w.Rms(0.55, 1.0), 0.3);
}

TEST_F(AudioMixTest, TenThousandOneShotsInAFrameAreBoundedToTheVoiceLimit) {
    AudioSource& s = Source("tone");
    AudioSource& music = Source("tone", "Music", true);
    music.volume = 0.1f;
    music.Play();
    Seconds(0.1);
    // No frame runs between these calls, so the limit has to hold as the sounds are started, not
    // at the next mix.
    for (int i = 0; i < 10000; ++i) s.PlayOneShot(AudioClip::Find("short"), 0.001f);
    auto* mix = world.GetSubsystem<AudioMixSystem>();
    EXPECT_EQ(mix->voiceCount(), AudioMixSystem::kMaxVoices);
    Seconds(0.1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "sounds dropped (at most 64 voices play at once)"));
    Seconds(0.3);
    EXPECT_EQ(mix->voiceCount(), 1u);  // the one-shots ended; the music, kept, plays on
    const Wav w = Capture();
    // 63 one-shots in phase (the music kept its voice) over the music: as many as the limit allows.
    const double shots = 63 * 0.5 * 0.001, tune = 0.5 * 0.1;
    // The shots are at 1000 Hz and the music at 440 Hz, so their powers add: peaks of 0.0315 and
    // 0.05 give an RMS of about 0.042.
    EXPECT_NEAR(w.Rms(0.15, 0.3), std::sqrt((shots * shots + tune * tune) / 2), 0.002);
    EXPECT_NEAR(w.Rms(0.4, 0.5), 0.05 / std::sqrt(2.0), 0.005);
}

}  // namespace
