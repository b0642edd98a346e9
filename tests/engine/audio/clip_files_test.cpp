// Clip files: the shipped sounds decode to what the clip table says, and bad files are refused
// with the reason, leaving the clip silent and the game running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mix.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/wav_capture.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty vector, because the
// iterators of a failed stream are at the end from the start.
std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data folder is found relative to the parent of the assets root, so the tests do not depend
// on the working directory.
fs::path TestData(const char* name) { return Assets::Root().parent_path() / "tests/engine/audio/data" / name; }

TEST(ClipFiles, EveryShippedClipDecodesToTheLengthOfTheTable) {
    // Both are reset so that a table or samples left by an earlier test cannot stand in for the
    // shipped files.
    AudioClipTable::Reset();
    ClipBank::Reset();
    std::string error;
    const auto* table = AudioClipTable::Get(&error);
    ASSERT_NE(table, nullptr) << error;
    uintmax_t bytes = 0;
    for (const auto& [name, length] : *table) {
        SCOPED_TRACE(name);
        auto samples = ClipBank::Get(name, &error);
        ASSERT_NE(samples, nullptr) << error;
        EXPECT_NEAR(samples->length(), length, 1e-3);
        float peak = 0;
        for (float s : samples->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f);  // a sound, not a silent placeholder
        // The size on disk is summed here, so the limit below is about the encoded files and not
        // the decoded samples.
        bytes += fs::file_size(Assets::PathOf(std::string(ClipBank::kFolder) + "/" + name + ".ogg"));
    }
    for (const char* starter : {"click", "hit_1", "jingle_win", "jingle_fail", "countdown", "music_menu", "music_level",
                                "music_round_1", "round_start", "round_end"})
        EXPECT_TRUE(table->count(starter)) << starter;
    EXPECT_LT(bytes, 500u * 1024);  // every clip together stays small
    ClipBank::Reset();
}

TEST(ClipFiles, AStereoFileAtAnotherRateDecodes) {
    std::shared_ptr<const ClipSamples> s;
    // Load returns an error on failure and nothing on success, hence the ASSERT_FALSE; only after
    // it may s be dereferenced.
    ASSERT_FALSE(ClipBank::Load(TestData("stereo_44100.ogg"), s));
    EXPECT_EQ(s->rate, 44100);
    EXPECT_EQ(s->channels, 2);
    EXPECT_NEAR(s->length(), 0.2, 1e-3);
}

TEST(ClipFiles, BadFilesAreRefusedWithTheReason) {
    // The process id in the folder name keeps test processes running at the same time from
    // overwriting or removing each other's files.
    const fs::path dir = fs::path(::testing::TempDir()) / ("hallpass_clips_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto good = Bytes(Assets::PathOf("audio/clips/jingle_win.ogg"));
    // The cuts and the damage below index into this file unchecked. With 1001 bytes the damage
    // covers bytes 500 to 563, still well inside.
    ASSERT_GT(good.size(), 1000u);
    auto write = [&](const char* name, std::vector<uint8_t> b) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
        return dir / name;
    };
    std::vector<uint8_t> damaged = good;
    // XOR with a non-zero value changes each of the 64 bytes while the length stays the same, so
    // the file is refused for its content and not for being cut short.
    for (size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) damaged[i] ^= 0x5a;
    struct Bad {
        const char* what;
        fs::path file;
        const char* reason;
    };
    // The write calls run while this array is built, so the files exist before the loop starts.
    // The first case is the one path nothing writes.
    const Bad cases[] = {
        {"missing", dir / "nothing_here.ogg", "missing"},
        {"truncated mid-page", write("cut.ogg", {good.begin(), good.begin() + good.size() / 2}), "truncated"},
        {"truncated at a page end", write("cut_header.ogg", {good.begin(), good.begin() + 30}), "truncated"},
        {"empty", write("empty.ogg", {}), "empty file"},
        {"not audio", write("picture.ogg", Bytes(Assets::PathOf("sprites/ui/tick.png"))), "not an Ogg Vorbis file"},
        {"damaged inside", write("damaged.ogg", damaged), "damaged"},
        {"unsupported rate", TestData("rate_16000.ogg"), "unsupported sample rate 16000 Hz"},
        {"unsupported channels", TestData("three_channels.ogg"), "unsupported channel count 3"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<const ClipSamples> out;
        auto error = ClipBank::Load(c.file, out);
        // Must be an assert: the checks below dereference the error.
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.file.filename().string()), std::string::npos) << *error;
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
        EXPECT_EQ(out, nullptr);
    }
    fs::remove_all(dir);
}

// A clip whose file is bad is reported once and plays as silence; the source and the game go on.
TEST(ClipFiles, AClipWithABadFilePlaysSilentAndIsReportedOnce) {
    // The table promises one second of "gone", but no such file exists, so the failure shows up
    // only when the clip's samples are needed.
    ASSERT_FALSE(AudioClipTable::LoadFromText(R"({"gone": 1.0})", "clips.json"));
    ClipBank::Reset();
    Log::Clear();
    const fs::path file = fs::path(::testing::TempDir()) / ("hallpass_silent_" + std::to_string(::getpid()) + ".wav");
    WavCapture wav;
    ASSERT_FALSE(wav.Open(file));
    AudioMixSystem::SetOutput(&wav);
    {
        World world;
        auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = AudioClip::Find("gone");
        s->Play();
        // A second use of the same bad clip; it must not add a second report.
        s->PlayOneShot(s->clip);
        world.RunFrames(10);
        EXPECT_TRUE(s->isPlaying());
    }
    AudioMixSystem::SetOutput(nullptr);
    ASSERT_FALSE(wav.Close());
    int reports = 0;
    for (const auto& l : Log::Lines())
        if (l.level == LogLevel::Error && l.text.find("Audio clip 'gone' plays silent") != std::string::npos &&
            l.text.find("gone.ogg: missing") != std::string::npos)
            ++reports;
    EXPECT_EQ(reports, 1);
    // Silence is still written in full: a 44-byte header, then 10 frames of 800 stereo samples at
    // 4 bytes each, 32044 bytes in all.
    EXPECT_EQ(fs::file_size(file), 44u + 10 * 800 * 4);
    fs::remove(file);
    // Removes the table holding "gone", so that later tests load the shipped one again.
    ClipBank::Reset();
    AudioClipTable::Reset();
}

}  // namespace
