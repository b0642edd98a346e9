#pragma once
// Built-in text resources, packaged with the game under assets/resources/ and looked up by bare
// name: "AnalyticsData" is assets/resources/AnalyticsData.json (or .txt, or a file of exactly that
// name, tried in that order).
#include <optional>
#include <string>
#include <string_view>

namespace engine::Resources {

// The text, or nothing when there is no such resource (not an error: callers decide). A name
// that could leave the folder ("../x", "a/b") is refused with an error line.
std::optional<std::string> LoadText(std::string_view name);

}  // namespace engine::Resources
