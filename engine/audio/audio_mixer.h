#pragma once
// Audio mixers: assets with exposed parameters in decibels, defined in assets/audio/mixers.json
//   {"MainMixer": {"vM": 0, "vFX": 0}, "CharacterMixer": {"Master": 0}}
// A mixer is reached by name from code (AudioMixer::Find) or from a scene field holding its name.
// Every handle to the same name shares one state, kept for the program's life like any asset.
// Mixer groups (mixer_groups.h) take their volumes from these parameters, so what is set here is
// what is heard, in the window and in a headless capture.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/field_codec.h"

namespace engine {

namespace detail {
struct MixerState {
    std::string name;
    std::map<std::string, float, std::less<>> parameters;  // exposed name -> dB
    std::map<std::string, float, std::less<>> defaults;    // as written in the mixer file
};
}  // namespace detail

class AudioMixer {
public:
    AudioMixer() = default;  // no mixer

    // The mixer of mixers.json with this name; empty when there is none (or the file is bad).
    static AudioMixer Find(std::string_view name);

    const std::string& name() const;
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const AudioMixer& other) const { return state_ == other.state_; }

    // Sets an exposed parameter to `dB`; false (with a warning) when the mixer has no parameter of
    // that name or the handle is empty, and false (with an error, the level kept) for NaN or more
    // than +20 dB. -80 dB and below is silence.
    bool SetFloat(std::string_view parameter, float dB);
    // Reads an exposed parameter into `dB`; false when there is no such parameter (out untouched).
    bool GetFloat(std::string_view parameter, float& dB) const;

private:
    explicit AudioMixer(std::shared_ptr<detail::MixerState> s) : state_(std::move(s)) {}
    friend class AudioMixerTable;
    std::shared_ptr<detail::MixerState> state_;
};

class AudioMixerTable {
public:
    static constexpr const char* kFile = "audio/mixers.json";

    // Reads the shipped file now if it was not read yet; the error, or nothing.
    static std::optional<std::string> Load();
    // Replaces the mixers with the ones in `text`; on error the previous mixers stay. Handles to
    // replaced mixers keep their old state (and are no longer found by name).
    static std::optional<std::string> LoadFromText(const std::string& text, const std::string& file);
    // Puts every parameter of every mixer back to the value of its file.
    static void ResetValues();
    // Forgets the mixers, so the next use reads the shipped file again.
    static void Reset();
};

// In scene data a mixer field is the mixer's name, or null for none; an unknown name is an error.
template <>
struct FieldCodec<AudioMixer> {
    static void Read(const Json& j, AudioMixer& out, LoadContext& ctx);
};

}  // namespace engine
