/*
 * Writes a header with zero sizes, appends converted samples as they arrive, and on closing goes
 * back to fill in the real sizes. The frame count kept while writing is what those sizes come
 * from, so a capture has correct sizes only once it is closed; the destructor does that if nobody
 * else did.
 */
#include "engine/audio/wav_capture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_mix.h"

namespace engine {
namespace {

// Bytes are split by hand, low one first, so the file is little-endian on any host.
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

void Header(std::ofstream& out, uint32_t dataBytes) {
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36. Close caps
    // dataBytes so that this sum fits 32 bits.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 2);
    Put32(out, AudioMixSystem::kRate);
    Put32(out, AudioMixSystem::kRate * 4);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
}

}  // namespace

WavCapture::~WavCapture() { Close(); }

std::optional<std::string> WavCapture::Open(const std::filesystem::path& file) {
    // Finishes a capture still open, so its sizes are written before the stream is reused.
    Close();
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) return file.string() + ": cannot be written";
    path_ = file;
    frames_ = 0;
    Header(out_, 0);
    return std::nullopt;
}

void WavCapture::Write(const float* stereo, size_t frames) {
    if (!out_.is_open()) return;
    std::vector<char> bytes(frames * 4);
    for (size_t i = 0; i < frames * 2; ++i) {
        // Non-finite samples become silence, since lrint has no defined result for them. Scaling
        // by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        const float s = std::isfinite(stereo[i]) ? std::clamp(stereo[i], -1.0f, 1.0f) : 0.0f;
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(std::lrint(s * 32767.0f)));
        bytes[2 * i] = static_cast<char>(v & 0xff);
        bytes[2 * i + 1] = static_cast<char>(v >> 8);
    }
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    frames_ += frames;
}

std::optional<std::string> WavCapture::Close() {
    if (!out_.is_open()) return std::nullopt;
    // A WAV file's sizes are 32-bit: a capture past ~6 hours keeps its first 4 GB readable.
    const uint32_t bytes = static_cast<uint32_t>(std::min<uint64_t>(frames_ * 4, 0xFFFFFFFFull - 36));
    // The header has the same length both times, so rewriting it leaves the samples untouched.
    out_.seekp(0);
    Header(out_, bytes);
    out_.close();
    if (out_.fail()) return path_.string() + ": writing failed";
    return std::nullopt;
}

}  // namespace engine
