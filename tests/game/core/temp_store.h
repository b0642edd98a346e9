#pragma once
// A fresh preference store for each test: the real SQLite store, in a private temporary data
// folder that is removed afterwards. Never the user's own folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/player_prefs.h"
#include "engine/platform/scratch_data_folder.h"

namespace game_test {

class TempStore {
public:
    TempStore() {
        if (folder_.error().empty()) return;
        std::fprintf(stderr, "no temporary data folder for the test's store: %s\n", folder_.error().c_str());
        std::abort();
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Commits, closes and opens the store again, as a new launch of the application would.
    void Relaunch() { engine::PlayerPrefs::Reopen(); }
    const std::filesystem::path& Path() const { return folder_.path(); }

private:
    engine::ScratchDataFolder folder_{"game"};
};

}  // namespace game_test
