/*
 * Routes the mixer's output into a WAV file between Start and Finish, putting a common prefix on
 * file errors.
 */
#include "app/audio_capture.h"

#include "engine/audio/audio_mix.h"

namespace hallpass::app {

std::optional<std::string> AudioCapture::Start(const std::filesystem::path& file) {
    // Start during a running capture first detaches and closes the earlier one.
    Finish();
    if (auto err = wav_.Open(file)) return "audio capture: " + *err;
    engine::AudioMixSystem::SetOutput(&wav_);
    started_ = true;
    return std::nullopt;
}

std::optional<std::string> AudioCapture::Finish() {
    if (!started_) return std::nullopt;
    started_ = false;
    // Detach before closing, and leave the output alone if something else has replaced this
    // capture.
    if (engine::AudioMixSystem::Output() == &wav_) engine::AudioMixSystem::SetOutput(nullptr);
    if (auto err = wav_.Close()) return "audio capture: " + *err;
    return std::nullopt;
}

double AudioCapture::seconds() const { return static_cast<double>(wav_.frames()) / engine::AudioMixSystem::kRate; }

}  // namespace hallpass::app
