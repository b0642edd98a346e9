#pragma once
// The window's sound: SDL2's audio device fed from the mix. The game thread mixes each frame and
// pushes the block into a lock-free ring (audio_ring.h); SDL's audio thread takes from it in its
// callback and plays silence for whatever the game thread has not delivered yet, so a slow frame is
// a gap in the sound, never a stall of the device. A machine without a sound device plays silently,
// with one line in the log.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_ring.h"

namespace engine {

class AudioDevice : public AudioOutput {
public:
    // About 85 ms of sound between the game and the device: enough to cover a late frame, short
    // enough that a click follows its tap.
    static constexpr size_t kLatencyFrames = 4096;

    AudioDevice() = default;
    ~AudioDevice() override;

    // Opens the default device and makes it the mixer's output; false (logged once) when there is
    // none, and the game goes on silent.
    bool Open();
    // Stops the device and detaches it from the mixer.
    void Close();
    bool open() const { return device_ != 0; }

    void Write(const float* stereo, size_t frames) override;

    // What the device's thread has done, for tests: callbacks run, frames played from the game,
    // frames of silence it had to fill in.
    uint64_t callbacks() const { return callbacks_.load(); }
    uint64_t framesPlayed() const { return played_.load(); }
    uint64_t framesFilled() const { return filled_.load(); }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    std::unique_ptr<AudioRing> ring_;
    std::atomic<uint64_t> callbacks_{0}, played_{0}, filled_{0};
};

}  // namespace engine
