#include "engine/audio/audio_device.h"

#include <SDL.h>

#include "engine/audio/audio_mix.h"
#include "engine/core/log.h"

namespace engine {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = AudioMixSystem::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    ring_ = std::make_unique<AudioRing>(2 * kLatencyFrames);
    // The device must take the mixer's format as it is: SDL converts for the hardware behind it.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ring_.reset();
        return false;
    }
    AudioMixSystem::SetOutput(this);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::Close() {
    if (!device_) return;
    if (AudioMixSystem::Output() == this) AudioMixSystem::SetOutput(nullptr);
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress, then no more come
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ring_.reset();
}

void AudioDevice::Write(const float* stereo, size_t frames) {
    if (!ring_) return;
    // Ahead of the device by more than the latency (the game ran fast, or the device started late):
    // the excess is dropped rather than heard ever later.
    const size_t room = kLatencyFrames > ring_->queued() ? kLatencyFrames - ring_->queued() : 0;
    const size_t keep = std::min(frames, room);
    ring_->Push(stereo + 2 * (frames - keep), keep);
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* d = static_cast<AudioDevice*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    const size_t got = d->ring_ ? d->ring_->Pop(out, frames) : 0;
    std::fill(out + 2 * got, out + 2 * frames, 0.0f);
    d->callbacks_.fetch_add(1, std::memory_order_relaxed);
    d->played_.fetch_add(got, std::memory_order_relaxed);
    d->filled_.fetch_add(frames - got, std::memory_order_relaxed);
}

}  // namespace engine
