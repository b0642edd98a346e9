#pragma once
// A headless capture of the mix: a 16-bit stereo WAV file at the mixer's rate. The same frames
// mixed give the same bytes, so a seeded headless run captures the same file every time.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/audio_output.h"

namespace engine {

class WavCapture : public AudioOutput {
public:
    ~WavCapture() override;
    // Creates (or replaces) the file; the reason it cannot.
    std::optional<std::string> Open(const std::filesystem::path& file);
    void Write(const float* stereo, size_t frames) override;
    // Writes the header's sizes and closes the file; the error, or nothing.
    std::optional<std::string> Close();
    uint64_t frames() const { return frames_; }

private:
    std::ofstream out_;
    std::filesystem::path path_;
    uint64_t frames_ = 0;
};

}  // namespace engine
