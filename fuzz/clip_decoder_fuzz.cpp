// Fuzz target for the clip decoder: a clip file is data on disk that anyone can replace. Any bytes
// must end in samples the mixer can read or in an error text, never a crash or a runaway allocation.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/clip_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto clip = engine::ClipDecoder::Decode(std::span<const uint8_t>(data, size), error);
    if (!clip) {
        if (error.empty()) __builtin_trap();  // a refusal must say why
        return 0;
    }
    if (clip->channels < 1 || clip->channels > engine::ClipDecoder::kMaxChannels || clip->frames() == 0 ||
        clip->samples.size() != clip->frames() * static_cast<size_t>(clip->channels) ||
        clip->length() > engine::ClipDecoder::kMaxSeconds)
        __builtin_trap();
    for (float s : clip->samples)
        if (!(s >= -1.0f && s <= 1.0f)) __builtin_trap();  // NaN included
    return 0;
}
