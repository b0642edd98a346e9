// Any bytes as the audio clip table and as the mixer table: a rejected table leaves the one in use
// as it was, and a table that is taken holds every entry of the file with a usable value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace {
const char* kClips = R"({"click": 0.12, "music_menu": 95.0})";
const char* kMixers = R"({"MainMixer": {"vM": 0, "vFX": -6}})";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);

    // The clip table.
    if (engine::AudioClipTable::LoadFromText(kClips, "base.json")) std::abort();
    const auto before = *engine::AudioClipTable::Get();
    if (auto error = engine::AudioClipTable::LoadFromText(text, "fuzz.json")) {
        const auto* now = engine::AudioClipTable::Get();
        if (error->empty() || !now || *now != before) std::abort();  // a rejected table replaced the one in use
    } else {
        const auto* now = engine::AudioClipTable::Get();
        if (!now || !doc.is_object() || now->size() != doc.size()) std::abort();
        for (const auto& [name, length] : *now)
            if (name.empty() || !std::isfinite(length) || length <= 0) std::abort();
    }

    // The mixers.
    if (engine::AudioMixerTable::LoadFromText(kMixers, "base.json")) std::abort();
    engine::AudioMixer main = engine::AudioMixer::Find("MainMixer");
    if (!main || !main.SetFloat("vM", -20)) std::abort();
    if (auto error = engine::AudioMixerTable::LoadFromText(text, "fuzz.json")) {
        float vM = 0, vFX = 0;
        if (error->empty() || !(engine::AudioMixer::Find("MainMixer") == main)) std::abort();
        if (!main.GetFloat("vM", vM) || vM != -20 || !main.GetFloat("vFX", vFX) || vFX != -6) std::abort();
    } else {
        if (!doc.is_object()) std::abort();
        for (auto m = doc.begin(); m != doc.end(); ++m) {
            const engine::AudioMixer mixer = engine::AudioMixer::Find(m.key());
            if (!mixer || mixer.name() != m.key()) std::abort();
            for (auto p = m.value().begin(); p != m.value().end(); ++p) {
                float dB = NAN;
                if (!mixer.GetFloat(p.key(), dB) || !std::isfinite(dB)) std::abort();
            }
        }
    }
    return 0;
}
