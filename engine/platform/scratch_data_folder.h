#pragma once
// A data folder of its own for a run that must start from a fresh install and never touch the
// player's progress (a demo chapter, a benchmark): the store is reopened inside it and the folder
// is removed at the end. mkdtemp makes it fresh and private (0700), so no other user can place a
// link or a file where the run is about to write.
#include <filesystem>
#include <string>

namespace engine {

class ScratchDataFolder {
public:
    // `name` tells the folders of different runs apart: hallpass-<name>-XXXXXX.
    explicit ScratchDataFolder(const std::string& name);
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Why the folder could not be made; empty when it was.
    const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace engine
