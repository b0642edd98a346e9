#pragma once
// A run's sound into a WAV file (`run --audio-out`, the demo): the capture is the mixer's output
// from Start until Finish, and detaches itself on every way out of the run.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/wav_capture.h"

namespace hallpass::app {

class AudioCapture {
public:
    AudioCapture() = default;
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;
    ~AudioCapture() { Finish(); }

    std::optional<std::string> Start(const std::filesystem::path& file);
    // Detaches and closes the file; the error, or nothing (also when it never started).
    std::optional<std::string> Finish();
    double seconds() const;

private:
    engine::WavCapture wav_;
    bool started_ = false;
};

}  // namespace hallpass::app
