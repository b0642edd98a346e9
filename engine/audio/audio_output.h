#pragma once
// Where the mix goes: the window's sound device or a headless capture file. The mixer hands each
// frame's block to the attached output on the game thread.
#include <cstddef>

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // `frames` stereo frames (left, right interleaved, -1..1) at AudioMixSystem::kRate.
    virtual void Write(const float* stereo, size_t frames) = 0;
};

}  // namespace engine
