#pragma once
// A fresh preference store for each test: the real SQLite store, in a temporary data folder that
// is removed afterwards. Never the user's own folder.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"

namespace game_test {

class TempStore {
public:
    TempStore() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("hallpass-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
        engine::DataFolder::Set(path_);
        engine::PlayerPrefs::Reopen();
    }
    ~TempStore() {
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Commits, closes and opens the store again, as a new launch of the application would.
    void Relaunch() { engine::PlayerPrefs::Reopen(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace game_test
