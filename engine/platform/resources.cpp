/*
 * Accepts only a bare name, then probes the candidate paths and returns the text of the first
 * regular file found.
 */
#include "engine/platform/resources.h"

#include <filesystem>
#include <system_error>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine::Resources {

std::optional<std::string> LoadText(std::string_view name) {
    const std::string n(name);
    // An embedded NUL would cut the path short in system calls and drop the extension.
    if (n.empty() || n == "." || n == ".." || n.find_first_of("/\\") != std::string::npos ||
        n.find('\0') != std::string::npos) {
        Log::Error("Resources: \"" + n + "\" is not a resource name");
        return std::nullopt;
    }
    for (const char* extension : {".json", ".txt", ""}) {
        const auto path = Assets::PathOf("resources/" + n + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        // The first file found decides: an unreadable .json yields nothing, even if a .txt exists.
        if (auto text = Assets::ReadText(path)) return text;
        Log::Error("Resources: " + path.string() + " cannot be read");
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine::Resources
