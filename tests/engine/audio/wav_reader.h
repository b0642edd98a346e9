#pragma once
// Reads back the 16-bit stereo WAV files the mixer captures, and measures them.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace audio_test {

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<float> left, right;

    double seconds() const { return rate ? static_cast<double>(left.size()) / rate : 0; }

    // Root mean square of a channel (0 left, 1 right, 2 both) between two moments in seconds.
    double Rms(double from, double to, int channel = 2) const {
        const size_t a = static_cast<size_t>(std::max(0.0, from) * rate);
        const size_t b = std::min(left.size(), static_cast<size_t>(to * rate));
        double sum = 0;
        size_t n = 0;
        for (size_t i = a; i < b; ++i) {
            if (channel != 1) sum += left[i] * left[i], ++n;
            if (channel != 0) sum += right[i] * right[i], ++n;
        }
        return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
    }
    // The first moment (seconds) after `from` where the sound rises above `threshold`; -1 if never.
    double Onset(double from = 0, float threshold = 1e-3f) const {
        for (size_t i = static_cast<size_t>(from * rate); i < left.size(); ++i)
            if (std::abs(left[i]) > threshold || std::abs(right[i]) > threshold) return static_cast<double>(i) / rate;
        return -1;
    }
    // Sign changes of the left channel per second between two moments: twice the frequency of a tone.
    double Crossings(double from, double to) const {
        const size_t a = static_cast<size_t>(from * rate), b = std::min(left.size(), static_cast<size_t>(to * rate));
        int count = 0;
        for (size_t i = a + 1; i < b; ++i)
            if ((left[i - 1] < 0) != (left[i] < 0)) ++count;
        return count / (to - from);
    }
};

inline uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The file's samples; an empty Wav (rate 0) when it is not the 16-bit PCM WAV the capture writes.
inline Wav ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
        return w;
    if ((b[20] | (b[21] << 8)) != 1 || (b[34] | (b[35] << 8)) != 16) return w;
    const int channels = b[22] | (b[23] << 8);
    const uint32_t bytes = U32(b, 40);
    if (std::string(b.begin() + 36, b.begin() + 40) != "data" || 44 + static_cast<size_t>(bytes) != b.size() || channels != 2)
        return w;
    w.rate = static_cast<int>(U32(b, 24));
    w.channels = channels;
    for (size_t at = 44; at + 3 < b.size(); at += 4) {
        w.left.push_back(static_cast<int16_t>(b[at] | (b[at + 1] << 8)) / 32767.0f);
        w.right.push_back(static_cast<int16_t>(b[at + 2] | (b[at + 3] << 8)) / 32767.0f);
    }
    return w;
}

}  // namespace audio_test
