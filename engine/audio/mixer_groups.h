#pragma once
// Mixer groups: where a source's sound goes on its way to the listener. A group belongs to a mixer
// and takes its volume from one of that mixer's exposed parameters; it may feed a parent group,
// whose volume applies on top. Defined in assets/audio/groups.json:
//   {"Master": {"mixer": "MainMixer", "volume": "Master"},
//    "Music":  {"mixer": "MainMixer", "volume": "vM", "parent": "Master"}}
// A source names its group in `outputAudioMixerGroup`; empty goes straight to the listener.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class MixerGroups {
public:
    static constexpr const char* kFile = "audio/groups.json";
    // Volumes at or below this are silence, as a mixer's fader at its bottom.
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // The linear gain of a group through its parents, from the mixers' current parameters; nothing
    // when there is no such group (or the file cannot be read).
    static std::optional<float> Gain(std::string_view group);
    static bool Exists(std::string_view group);
    // dB to a linear factor; kSilentDb and below is 0.
    static float DbToGain(float dB);

    // Replaces the groups with the ones in `text`; the error (naming `file`), or nothing. On error
    // the previous groups stay.
    static std::optional<std::string> LoadFromText(const std::string& text, const std::string& file);
    static std::optional<std::string> Load();
    static void Reset();
};

}  // namespace engine
