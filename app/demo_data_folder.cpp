/*
 * Makes a private temporary folder, points the engine's data folder at it and reopens the
 * preferences there; the destructor closes the preferences before it resets and deletes the
 * folder.
 */
#include "app/demo_data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"

namespace hallpass::app {

namespace fs = std::filesystem;

DemoDataFolder::DemoDataFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / ("hallpass-" + name + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so afterwards pattern holds the real path.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = std::strerror(errno);
        return;
    }
    path_ = pattern;
    engine::DataFolder::Set(path_);
    engine::PlayerPrefs::Reopen();
}

DemoDataFolder::~DemoDataFolder() {
    // An empty path_ means the constructor stopped before switching anything, so there is nothing
    // to undo.
    if (path_.empty()) return;
    engine::PlayerPrefs::Close();
    engine::DataFolder::Reset();
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace hallpass::app
