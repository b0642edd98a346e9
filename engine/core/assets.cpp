/*
 * Holds one process-wide root folder that relative asset paths are joined to, and reads whole
 * files into strings. Paths are built from the root at each call, so changing it affects later
 * lookups but not paths already handed out.
 */
#include "engine/core/assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/read_limits.h"

namespace engine::Assets {
namespace {
// The environment is read once, on first use; a variable set to nothing counts as unset.
std::filesystem::path& RootStore() {
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("HALLPASS_ASSETS"); env && *env) return std::filesystem::path(env);
        return std::filesystem::path(HALLPASS_SOURCE_DIR) / "assets";
    }();
    return root;
}
}  // namespace

const std::filesystem::path& Root() { return RootStore(); }
void SetRoot(std::filesystem::path root) { RootStore() = std::move(root); }
std::filesystem::path PathOf(const std::string& relative) { return Root() / relative; }

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file yields an empty string, not an empty optional.
    out << in.rdbuf();
    return out.str();
}

std::optional<std::string> ReadText(const std::filesystem::path& path, size_t maxBytes, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // When the size cannot be told, the read goes ahead and the check on the text's length below
    // decides.
    if (!ec && size > maxBytes) {
        error = path.string() + " is " + DescribeBytes(size) + "; at most " + DescribeBytes(maxBytes) + " is read";
        return std::nullopt;
    }
    auto text = ReadText(path);
    if (!text) {
        error = "cannot read " + path.string();
    } else if (text->size() > maxBytes) {  // grew while we looked, or not a plain file
        error = path.string() + " is larger than " + DescribeBytes(maxBytes);
        return std::nullopt;
    }
    return text;
}

}  // namespace engine::Assets
