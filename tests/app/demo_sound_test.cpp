// The demo's sound track: the transcript names each sound at the moment the file has it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/demo_sound.h"
#include "engine/audio/audio_mix.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "tests/engine/audio/wav_reader.h"

// Records one second of a world in which a single clip starts halfway, then compares the lines the
// sound track reported with the wav file it left. The track lives in an inner block because its
// end is what lets go of the mixer output and completes the file, so both are checked only after
// that block.
TEST(DemoSoundTrack, NamesEachSoundWhereTheFileHasIt) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "hallpass-demo-sound-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path out = pattern;
    std::vector<std::string> lines;
    {
        hallpass::app::DemoSoundTrack track(out, [&](const std::string& l) { lines.push_back(l); });
        engine::World world;
        auto* s = world.CreateObject("Speaker")->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = engine::AudioClip::Find("click");
        s->outputAudioMixerGroup = "FX";
        // At 60 frames a second, 30 frames are half a second of silence, so Play lands at 0.50 s
        // and the next 30 frames end the file at 1.0 s.
        world.RunFrames(30);
        s->Play();
        world.RunFrames(30);
    }
    EXPECT_EQ(engine::AudioMixSystem::Output(), nullptr);
    const audio_test::Wav w = audio_test::ReadWav(out / "demo.wav");
    std::filesystem::remove_all(out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "  sound at 0.50 s of demo.wav: click on Speaker, group FX");
    EXPECT_NE(lines[1].find("demo.wav, 1.0 s; sounds started: 1"), std::string::npos) << lines[1];
    EXPECT_NEAR(w.Onset(), 0.5, 1.0 / 60);
    EXPECT_NEAR(w.seconds(), 1.0, 1e-3);
}
