#pragma once
// Decoding of clip files: Ogg Vorbis (what assets/audio/clips/ ships, made by make_clips.py) into
// float samples the mixer reads. A file that is not Ogg Vorbis, is cut short, or has a rate or a
// channel count the mixer does not take is refused with the reason; nothing is half-decoded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ClipSamples {
    int rate = 0;                // frames per second
    int channels = 0;            // 1 (mono) or 2 (left, right)
    std::vector<float> samples;  // interleaved, -1..1

    size_t frames() const { return channels ? samples.size() / channels : 0; }
    double length() const { return rate ? static_cast<double>(frames()) / rate : 0; }  // seconds
};

class ClipDecoder {
public:
    static constexpr int kRates[] = {22050, 44100, 48000};
    static constexpr int kMaxChannels = 2;
    // Longer sounds are music streams, not clips; the cap keeps a lying header from asking for
    // gigabytes.
    static constexpr double kMaxSeconds = 600;

    // The samples of an Ogg Vorbis file, or nothing with `error` saying why.
    static std::optional<ClipSamples> Decode(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace engine
