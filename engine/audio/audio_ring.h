#pragma once
// The hand-over between the game thread (one writer) and the sound device's thread (one reader):
// a ring of stereo frames with two atomic counters and no lock, so neither side ever waits for the
// other. The writer drops what does not fit; the reader gets what there is and fills the rest of
// its buffer with silence.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class AudioRing {
public:
    explicit AudioRing(size_t capacityFrames) : frames_(capacityFrames), data_(2 * capacityFrames) {}

    size_t capacity() const { return frames_; }
    // Frames waiting to be read (either side may ask).
    size_t queued() const {
        return static_cast<size_t>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
    }

    // Writer: copies up to `frames` frames in; returns how many fitted.
    size_t Push(const float* stereo, size_t frames) {
        const uint64_t w = written_.load(std::memory_order_relaxed);
        const uint64_t r = read_.load(std::memory_order_acquire);
        const size_t n = std::min(frames, frames_ - static_cast<size_t>(w - r));
        for (size_t i = 0; i < n; ++i) {
            const size_t at = static_cast<size_t>((w + i) % frames_);
            data_[2 * at] = stereo[2 * i];
            data_[2 * at + 1] = stereo[2 * i + 1];
        }
        written_.store(w + n, std::memory_order_release);
        return n;
    }

    // Reader: copies up to `frames` frames out; returns how many there were.
    size_t Pop(float* stereo, size_t frames) {
        const uint64_t r = read_.load(std::memory_order_relaxed);
        const uint64_t w = written_.load(std::memory_order_acquire);
        const size_t n = std::min(frames, static_cast<size_t>(w - r));
        for (size_t i = 0; i < n; ++i) {
            const size_t at = static_cast<size_t>((r + i) % frames_);
            stereo[2 * i] = data_[2 * at];
            stereo[2 * i + 1] = data_[2 * at + 1];
        }
        read_.store(r + n, std::memory_order_release);
        return n;
    }

private:
    const size_t frames_;
    std::vector<float> data_;
    std::atomic<uint64_t> written_{0};
    std::atomic<uint64_t> read_{0};
};

}  // namespace engine
