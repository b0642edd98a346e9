#pragma once
// The demo's sound track: everything the demo plays, mixed into <out>/demo.wav as a player would
// have heard it, with a transcript line for each sound as it starts (its moment in the file, the
// clip, the source and its group). Lives for the demo's run: started when made, finished when gone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/audio/wav_capture.h"

namespace hallpass::app {

class DemoSoundTrack : public engine::AudioOutput {
public:
    DemoSoundTrack(const std::filesystem::path& outDir, std::function<void(const std::string&)> line);
    ~DemoSoundTrack() override;

    void Write(const float* stereo, size_t frames) override;

private:
    void NameNewSounds();

    std::function<void(const std::string&)> line_;
    engine::WavCapture wav_;
    std::filesystem::path file_;
    bool open_ = false;
    uint64_t seen_ = 0, started_ = 0;
};

}  // namespace hallpass::app
