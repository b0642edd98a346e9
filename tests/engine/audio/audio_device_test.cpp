// The window's sound device: the hand-over to SDL's audio thread, and a machine without a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mix.h"
#include "engine/audio/audio_ring.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

// SDL's audio driver for one test, put back afterwards.
class Driver {
public:
    explicit Driver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~Driver() {
        if (old_.empty()) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(AudioRing, HandsFramesOverInOrderAndDropsWhatDoesNotFit) {
    AudioRing ring(8);
    float in[40], out[20] = {};
    for (int i = 0; i < 40; ++i) in[i] = static_cast<float>(i);
    EXPECT_EQ(ring.Push(in, 6), 6u);
    EXPECT_EQ(ring.Pop(out, 4), 4u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], in[i]);
    EXPECT_EQ(ring.Push(in + 12, 10), 6u);  // 2 left + 6 new fill the ring; the rest is dropped
    EXPECT_EQ(ring.Pop(out, 10), 8u);
    EXPECT_EQ(out[0], in[8]);    // frame 4
    EXPECT_EQ(out[4], in[12]);   // frame 6: the first of the second push, across the wrap
    EXPECT_EQ(out[15], in[23]);
    EXPECT_EQ(ring.Pop(out, 4), 0u);
}

// The game thread here is slow (a frame every 50 ms, each delivering one 1/60 s block): the device's
// thread must keep its own pace, playing what it gets and silence for the rest, never waiting.
TEST(AudioDevice, TheDeviceGetsItsBuffersWhileTheGameThreadIsSlow) {
    Driver dummy("dummy");  // SDL's device without hardware: a thread calling back in real time
    Log::Clear();
    AudioDevice device;
    ASSERT_TRUE(device.Open()) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
    EXPECT_EQ(AudioMixSystem::Output(), &device);
    std::vector<float> block(2 * 800, 0.25f);
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 20; ++frame) {
        device.Write(block.data(), 800);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a slow frame
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint64_t callbacks = device.callbacks(), played = device.framesPlayed(), filled = device.framesFilled();
    device.Close();
    EXPECT_EQ(AudioMixSystem::Output(), nullptr);

    // 1024-frame buffers at 48 kHz: one every 21 ms. Half of that pace is plenty to show the device
    // thread was not held to the game's 50 ms frames.
    const double expected = seconds * AudioMixSystem::kRate / 1024;
    EXPECT_GT(callbacks, expected / 2) << "over " << seconds << " s";
    EXPECT_GT(played, 10u * 800);  // what the game delivered was played
    EXPECT_GT(filled, 0u);         // and the gaps between slow frames were silence
}

TEST(AudioDevice, WithoutASoundDeviceTheGamePlaysSilentlyWithOneLogLine) {
    Driver none("no-such-driver");
    Log::Clear();
    {
        AudioDevice device;
        EXPECT_FALSE(device.Open());
        EXPECT_FALSE(device.open());
        EXPECT_EQ(AudioMixSystem::Output(), nullptr);
        World world;
        world.RunFrames(5);  // the game goes on
        EXPECT_EQ(world.GetSubsystem<AudioMixSystem>()->framesMixed(), 0u);
    }
    int lines = 0;
    for (const auto& l : Log::Lines())
        if (l.text.find("Audio: no sound device") != std::string::npos && l.text.find("playing silently") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(Log::Lines().size(), 1u);
}

}  // namespace
