/*
 * Points the data folder and the preference store at a fresh temporary folder for the object's
 * lifetime. An empty path_ marks a failed setup, and the destructor then changes nothing.
 */
#include "engine/platform/scratch_data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"

namespace engine {

namespace fs = std::filesystem;

ScratchDataFolder::ScratchDataFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / ("hallpass-" + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = std::strerror(errno);
        return;
    }
    // mkdtemp has replaced the X's in place, so pattern now holds the real name.
    path_ = pattern;
    DataFolder::Set(path_);
    PlayerPrefs::Reopen();
}

ScratchDataFolder::~ScratchDataFolder() {
    if (path_.empty()) return;
    PlayerPrefs::Close();
    DataFolder::Reset();
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace engine
