#pragma once
// Sound clips. A clip is a name and a length in seconds, taken from the clip table
// assets/audio/clips.json ({"click": 0.12, "music_menu": 95.0, ...}); headless there is no sound
// data, only what a clip is and how long it plays. In scene data an audio clip field is the clip's
// name (or null for none); a name the table does not have is a load error.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/field_codec.h"

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

    // The clip of the table with this name; empty when the table has none (or cannot be read).
    static AudioClip Find(std::string_view name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    explicit operator bool() const { return !name_.empty(); }
    bool operator==(const AudioClip&) const = default;

private:
    std::string name_;
    float length_ = 0;
};

// The clip table: read from assets/audio/clips.json on first use, kept for the program's life.
class AudioClipTable {
public:
    static constexpr const char* kFile = "audio/clips.json";

    // The table, or nullptr with `error` set when the file cannot be read or is malformed.
    static const std::map<std::string, float, std::less<>>* Get(std::string* error = nullptr);
    // Replaces the table with `text` (tests, tools); the error, or nothing when it was taken.
    // A table that fails to parse leaves the previous one in place.
    static std::optional<std::string> LoadFromText(const std::string& text, const std::string& file);
    // Forgets the table, so the next use reads the shipped file again.
    static void Reset();
};

template <>
struct FieldCodec<AudioClip> {
    static void Read(const Json& j, AudioClip& out, LoadContext& ctx);
};

}  // namespace engine
