#include "engine/core/assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::Assets {
namespace {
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
    out << in.rdbuf();
    return out.str();
}

}  // namespace engine::Assets
