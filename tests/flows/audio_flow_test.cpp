// What a player hears in the menu: its music, which the settings' music switch turns off and on
// while the click still sounds. Captured as a WAV file and measured.
#include <unistd.h>

#include <filesystem>

#include "engine/audio/audio_mix.h"
#include "engine/audio/wav_capture.h"
#include "engine/core/time.h"
#include "tests/engine/audio/wav_reader.h"
#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

class AudioFlowTest : public GameFlowTest {
protected:
    void SetUp() override {
        file_ = std::filesystem::path(::testing::TempDir()) / ("hallpass_menu_" + std::to_string(::getpid()) + ".wav");
        ASSERT_FALSE(wav_.Open(file_));
        engine::AudioMixSystem::SetOutput(&wav_);
    }
    void TearDown() override {
        engine::AudioMixSystem::SetOutput(nullptr);
        wav_.Close();
        std::filesystem::remove(file_);
        GameFlowTest::TearDown();
    }
    audio_test::Wav Capture() {
        engine::AudioMixSystem::SetOutput(nullptr);
        EXPECT_FALSE(wav_.Close());
        return audio_test::ReadWav(file_);
    }
    // Seconds of sound captured so far: the launch's real time, as the capture started with it.
    static double Now() { return engine::Time::realtimeSinceStartup(); }

    engine::WavCapture wav_;
    std::filesystem::path file_;
};

TEST_F(AudioFlowTest, TheMenuMusicFollowsTheMusicSwitchAndClicksStillSound) {
    LaunchToMenu();
    RunSeconds(1.0f);
    const double menu = Now();
    RunSeconds(1.0f);
    Click("MenuCanvas/MainMenu/Settings");
    RunSeconds(0.5f);
    const double off = Now();
    Click("MenuCanvas/MainMenu/SettingsPanel/Box/MusicButton");
    RunSeconds(1.5f);
    const double on = Now();
    Click("MenuCanvas/MainMenu/SettingsPanel/Box/MusicButton");
    RunSeconds(1.0f);
    const audio_test::Wav w = Capture();

    ASSERT_GT(w.seconds(), on + 0.9);
    EXPECT_GT(w.Rms(menu, menu + 1), 0.02);              // the menu's music
    EXPECT_GT(w.Rms(off, off + 0.06), 0.02);             // the switch's click
    EXPECT_EQ(w.Rms(off + 0.2, on), 0.0);                // then nothing: music off
    EXPECT_GT(w.Rms(on + 0.2, on + 1.0), 0.02);          // and back on
}

}  // namespace
}  // namespace flows
