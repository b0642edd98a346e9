/*
 * Takes the mixer's output block by block into a WAV file and tells which sounds have started
 * since the block before. The constructor attaches the object to the mixer only once the file is
 * open, and the destructor detaches it before closing the file. If the open fails, the destructor
 * does nothing.
 */
#include "app/demo_sound.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_mix.h"
#include "engine/audio/audio_source.h"

namespace hallpass::app {

DemoSoundTrack::DemoSoundTrack(const std::filesystem::path& outDir, std::function<void(const std::string&)> line)
    : line_(std::move(line)), file_(outDir / "demo.wav") {
    if (auto err = wav_.Open(file_)) {
        line_("sound track: " + *err + "; the demo goes on without one");
        return;
    }
    open_ = true;
    // Starting from the current total leaves out sounds played before the track began.
    seen_ = engine::AudioLog::Total();
    engine::AudioMixSystem::SetOutput(this);
}

DemoSoundTrack::~DemoSoundTrack() {
    if (!open_) return;
    // Another output may have been set since; only this one is taken off.
    if (engine::AudioMixSystem::Output() == this) engine::AudioMixSystem::SetOutput(nullptr);
    const double seconds = static_cast<double>(wav_.frames()) / engine::AudioMixSystem::kRate;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f s", seconds);
    if (auto err = wav_.Close()) line_("sound track: " + *err);
    else line_("sound track: " + file_.string() + ", " + buf + "; sounds started: " + std::to_string(started_));
}

// Called once per frame, at its end, with the frame's sound: the plays of that frame start at the
// beginning of the next block, which is where the file is now.
void DemoSoundTrack::Write(const float* stereo, size_t frames) {
    // Must come before the write, which moves frames() past this block's start.
    NameNewSounds();
    wav_.Write(stereo, frames);
}

void DemoSoundTrack::NameNewSounds() {
    const auto& recent = engine::AudioLog::Recent();
    const uint64_t total = engine::AudioLog::Total();
    // With a total of 12 and 9 seen, the last 3 entries are new. The cap keeps the start index
    // from going below zero when more sounds started than the log still holds.
    const size_t fresh = static_cast<size_t>(std::min<uint64_t>(total - seen_, recent.size()));
    seen_ = total;
    const double at = static_cast<double>(wav_.frames()) / engine::AudioMixSystem::kRate;
    for (size_t i = recent.size() - fresh; i < recent.size(); ++i) {
        const engine::AudioPlay& p = recent[i];
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f s", at);
        line_(std::string("  sound at ") + buf + " of demo.wav: " + p.clip + (p.oneShot ? " (one-shot)" : p.loop ? " (loop)" : "") +
              " on " + p.source + (p.mixerGroup.empty() ? "" : ", group " + p.mixerGroup));
        ++started_;
    }
}

}  // namespace hallpass::app
