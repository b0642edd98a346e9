#pragma once
// The decoded sound of each clip, by name: assets/audio/clips/<name>.ogg, decoded the first time
// the mixer needs it and kept for the program's life. Nothing is read while nothing is heard, so a
// headless run without an audio output never touches a clip file. A clip whose file is missing or
// bad is reported once in the log (naming the file and why) and plays as silence; the game goes on.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/clip_decoder.h"

namespace engine {

class ClipBank {
public:
    static constexpr const char* kFolder = "audio/clips";

    // The clip's samples, or nullptr when it has none (the reason is in the log, and in `error`).
    static std::shared_ptr<const ClipSamples> Get(std::string_view name, std::string* error = nullptr);
    // Reads and decodes one file; the reason it cannot, naming the file.
    static std::optional<std::string> Load(const std::filesystem::path& file, std::shared_ptr<const ClipSamples>& out);
    // Gives `name` these samples instead of its file (tests, tools).
    static void Put(std::string name, ClipSamples samples);
    // Forgets every decoded clip and reported failure.
    static void Reset();
};

}  // namespace engine
