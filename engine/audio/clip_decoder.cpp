#include "engine/audio/clip_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

// stb_vorbis, from the system's libstb, decodes: it takes the whole file from memory, gives floats
// and exact lengths, and is already a dependency for pictures. The Ogg pages are checked here
// first, because stb_vorbis plays a cut-off file up to the cut without a word.

namespace engine {
namespace {

// Walks the Ogg pages: every page whole, the last one marked as the end of the stream.
std::optional<std::string> CheckPages(std::span<const uint8_t> b) {
    size_t at = 0;
    bool ended = false;
    int pages = 0;
    while (at < b.size()) {
        if (b.size() - at < 27 || std::memcmp(&b[at], "OggS", 4) != 0)
            return pages == 0 ? "not an Ogg Vorbis file" : "damaged at byte " + std::to_string(at);
        if (ended) return "data after the end of the stream at byte " + std::to_string(at);
        const uint8_t flags = b[at + 5];
        const size_t segments = b[at + 26];
        if (b.size() - at < 27 + segments) return "truncated (a page header is cut off at byte " + std::to_string(at) + ")";
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += b[at + 27 + s];
        const size_t size = 27 + segments + body;
        if (b.size() - at < size) return "truncated (a page is cut off at byte " + std::to_string(at) + ")";
        ended = (flags & 0x04) != 0;
        at += size;
        ++pages;
    }
    if (pages == 0) return "empty file";
    if (!ended) return "truncated (no end-of-stream page)";
    return std::nullopt;
}

}  // namespace

std::optional<ClipSamples> ClipDecoder::Decode(std::span<const uint8_t> bytes, std::string& error) {
    if (auto e = CheckPages(bytes)) {
        error = *e;
        return std::nullopt;
    }
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "file too large";
        return std::nullopt;
    }
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (!v) {
        error = "not an Ogg Vorbis stream (decoder error " + std::to_string(code) + ")";
        return std::nullopt;
    }
    struct Closer {
        stb_vorbis* v;
        ~Closer() { stb_vorbis_close(v); }
    } closer{v};
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (std::find(std::begin(kRates), std::end(kRates), static_cast<int>(info.sample_rate)) == std::end(kRates)) {
        error = "unsupported sample rate " + std::to_string(info.sample_rate) + " Hz (22050, 44100 or 48000)";
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(info.channels) + " (mono or stereo)";
        return std::nullopt;
    }
    const unsigned declared = stb_vorbis_stream_length_in_samples(v);
    if (declared == 0 || declared > kMaxSeconds * info.sample_rate) {
        error = declared == 0 ? "no sound in the stream" : "longer than " + std::to_string(int(kMaxSeconds)) + " s";
        return std::nullopt;
    }
    ClipSamples out;
    out.rate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    out.samples.resize(static_cast<size_t>(declared) * info.channels);
    size_t frames = 0;
    while (frames < declared) {
        const int want = static_cast<int>(std::min<size_t>(4096, declared - frames)) * info.channels;
        const int got = stb_vorbis_get_samples_float_interleaved(v, info.channels, out.samples.data() + frames * info.channels, want);
        if (got <= 0) break;
        frames += static_cast<size_t>(got);
    }
    if (frames < declared) {
        const int e = stb_vorbis_get_error(v);
        error = "damaged: decoding stopped after " + std::to_string(frames) + " of " + std::to_string(declared) +
                " frames" + (e ? " (decoder error " + std::to_string(e) + ")" : "");
        return std::nullopt;
    }
    // A crafted stream can decode to values far out of range, or NaN: the mixer gets neither.
    for (float& s : out.samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return out;
}

}  // namespace engine
