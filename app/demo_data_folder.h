#pragma once
// A data folder of its own for a demo chapter's store, removed at the end: the demo starts from a
// fresh install and never touches the player's own progress. mkdtemp makes it fresh and private
// (0700), so no other user can place a link or a file where the demo is about to write.
#include <filesystem>
#include <string>

namespace hallpass::app {

class DemoDataFolder {
public:
    // `name` tells the folders of the chapters apart: hallpass-<name>-XXXXXX.
    explicit DemoDataFolder(const std::string& name);
    ~DemoDataFolder();
    DemoDataFolder(const DemoDataFolder&) = delete;
    DemoDataFolder& operator=(const DemoDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Why the folder could not be made; empty when it was.
    const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace hallpass::app
