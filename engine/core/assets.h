#pragma once
// Where the shipped data lives: assets/ of the source tree by default, or the folder named by
// --assets or the HALLPASS_ASSETS environment variable.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::Assets {

const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);
// Absolute path of a file under the assets folder ("scenes/main.json").
std::filesystem::path PathOf(const std::string& relative);
// Whole file as text; empty optional when it cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& path);
// The same, refusing a file larger than `maxBytes` before reading it; `error` says which.
std::optional<std::string> ReadText(const std::filesystem::path& path, size_t maxBytes, std::string& error);

}  // namespace engine::Assets
