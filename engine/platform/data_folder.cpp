/*
 * Picks the folder for the program's data, from an override or else the environment, and creates
 * it when the path is first asked for. The result is cached until the override is set or reset,
 * which also raises a generation number that callers can compare to notice the change. The other
 * queries work out the choice afresh, without creating or logging anything.
 */
#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine::DataFolder {
namespace {

struct State {
    std::filesystem::path override_;
    std::filesystem::path resolved;
    bool ensured = false;
    uint64_t generation = 0;
};

State& S() {
    static State s;
    return s;
}

// XDG_DATA_HOME=/data gives /data/hallpass; a relative "data" is skipped, and HOME=/home/u then
// gives /home/u/.local/share/hallpass.
std::filesystem::path FromEnvironment(bool* fallback = nullptr) {
    if (fallback) *fallback = false;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An XDG variable that is empty or relative is to be ignored, by the XDG rules.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "hallpass";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "hallpass";
    }
    // No home at all (a bare service account): keep the data next to the working folder.
    if (fallback) *fallback = true;
    return std::filesystem::current_path() / ".hallpass-data";
}

}  // namespace

void Set(std::filesystem::path path) {
    State& s = S();
    s.override_ = std::move(path);
    s.ensured = false;
    ++s.generation;
}

void Reset() { Set({}); }

const std::filesystem::path& Path() {
    State& s = S();
    if (!s.ensured) {
        bool fallback = false;
        s.resolved = s.override_.empty() ? FromEnvironment(&fallback) : s.override_;
        if (fallback) {
            Log::Warning("DataFolder: neither XDG_DATA_HOME nor HOME is set, so progress is kept in \"" +
                         s.resolved.string() + "\" in the working folder; choose a folder with --data-dir");
        }
        std::error_code ec;
        std::filesystem::create_directories(s.resolved, ec);
        if (ec || !std::filesystem::is_directory(s.resolved, ec)) {
            Log::Error("DataFolder: cannot create the data folder \"" + s.resolved.string() +
                       "\"" + (ec ? " (" + ec.message() + ")" : std::string(" (not a folder)")));
        }
        // Set after a failure too, so the error is logged once and creation is not tried again
        // until Set or Reset. Later changes to the environment are not seen here before then
        // either.
        s.ensured = true;
    }
    return s.resolved;
}

std::filesystem::path Locate() {
    const State& s = S();
    return s.override_.empty() ? FromEnvironment() : s.override_;
}

bool UsesFallback() {
    bool fallback = false;
    if (S().override_.empty()) FromEnvironment(&fallback);
    return fallback;
}

uint64_t Generation() { return S().generation; }

}  // namespace engine::DataFolder
