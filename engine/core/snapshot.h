#pragma once
// Writing a picture of what the game shows to a PNG file. The renderer installs the writer; without
// one (a build with no renderer) a snapshot request reports that nothing can be drawn.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine::Snapshot {

// Returns an error text, or nothing when the file was written.
using Writer = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

void SetWriter(Writer writer);
bool Available();
std::optional<std::string> Write(const std::filesystem::path& file);

}  // namespace engine::Snapshot
