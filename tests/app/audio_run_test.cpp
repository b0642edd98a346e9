// `hallpass run --audio-out`: the sound of a headless run of the shipped game, captured to a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/headless.h"
#include "engine/audio/audio_mix.h"
#include "engine/audio/audio_mixer.h"
#include "engine/platform/player_prefs.h"
#include "game/core/statics_.h"
#include "tests/engine/audio/wav_reader.h"

namespace {

namespace fs = std::filesystem;

class AudioRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("hallpass_audio_run_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "input.json") << R"([
            {"at": 0.5, "click": "AdConsent/Box/Accept"},
            {"at": 3.0, "click": "MenuCanvas/MainMenu/DailyBonusScreen/Back"},
            {"at": 3.5, "click": "MenuCanvas/MainMenu/Settings"},
            {"at": 4.0, "click": "MenuCanvas/MainMenu/SettingsPanel/Box/MusicButton"},
            {"at": 5.0, "click": "MenuCanvas/MainMenu/SettingsPanel/Box/MusicButton"}])";
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        fs::remove_all(dir);
    }
    // A fresh launch (the loader, then the main menu at 1.5 s) for 6.5 seconds with the script above.
    int Run(const fs::path& wav, std::string* log = nullptr) {
        statics_::ResetToLaunchValues();
        engine::AudioMixerTable::ResetValues();
        fs::remove_all(dir / "data");
        hallpass::app::RunOptions o;
        o.scene = 0;
        o.frames = 390;
        o.seed = 7;
        o.script = (dir / "input.json").string();
        o.dataDir = (dir / "data").string();
        o.outDir = (dir / "out").string();
        o.audioOut = wav.string();
        o.quiet = true;
        std::ostringstream out;
        const int code = hallpass::app::RunHeadless(o, out);
        if (log) *log = out.str();
        return code;
    }
    static std::string Bytes(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(AudioRun, TheSameSeededRunCapturesTheSameSound) {
    ASSERT_EQ(Run(dir / "a.wav"), 0);
    ASSERT_EQ(Run(dir / "b.wav"), 0);
    EXPECT_EQ(engine::AudioMixSystem::Output(), nullptr);  // the capture let go of the mixer
    const std::string a = Bytes(dir / "a.wav"), b = Bytes(dir / "b.wav");
    EXPECT_EQ(a.size(), 44u + 390 * 800 * 4);
    EXPECT_TRUE(a == b) << "two runs of the same seed sound different";

    const audio_test::Wav w = audio_test::ReadWav(dir / "a.wav");
    EXPECT_EQ(w.Rms(0, 1.4), 0.0);     // the loader is quiet
    EXPECT_GT(w.Rms(1.7, 3.4), 0.02);  // the menu music
    EXPECT_EQ(w.Rms(4.3, 4.95), 0.0);  // switched off (once its click is over)
    EXPECT_GT(w.Rms(5.2, 6.4), 0.02);  // and on again
}

TEST_F(AudioRun, AnUnwritableCaptureFileIsRefusedBeforeTheRun) {
    std::string log;
    EXPECT_EQ(Run(dir / "no_such_folder" / "sound.wav", &log), 2);
    EXPECT_NE(log.find("run: audio capture: "), std::string::npos) << log;
    EXPECT_NE(log.find("cannot be written"), std::string::npos) << log;
    EXPECT_EQ(engine::AudioMixSystem::Output(), nullptr);
}

}  // namespace
