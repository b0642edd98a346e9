// `--scene` takes a build index or the name of a scene of the build list.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/cli.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"

namespace {

namespace fs = std::filesystem;

// Runs the real command line inside the test process and checks its exit code and captured stdout,
// once for a scene name that is in the build list and once for one that is not.
struct Result {
    int code;
    std::string out;
};

Result RunHallpass(std::vector<std::string> args) {
    args.insert(args.begin(), "hallpass");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // Capture begins just before the call and ends in the return below, so each result holds the
    // output of its own run.
    testing::internal::CaptureStdout();
    const int code = hallpass::app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    return {code, testing::internal::GetCapturedStdout()};
}

TEST(SceneByName, RunsTheNamedSceneAndNamesTheChoicesWhenThereIsNone) {
    std::string pattern = (fs::path(::testing::TempDir()) / "hallpass-scene-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const Result arena = RunHallpass({"run", "--scene", "arena", "--frames", "30", "--data-dir", pattern});
    EXPECT_EQ(arena.code, 0) << arena.out;
    EXPECT_NE(arena.out.find("Starting new round"), std::string::npos) << "the arena's rounds did not begin";
    const Result missing = RunHallpass({"run", "--scene", "nowhere", "--frames", "1", "--data-dir", pattern});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.out.find("run: no scene named \"nowhere\" in the build list ("), std::string::npos) << missing.out;
    EXPECT_NE(missing.out.find("arena"), std::string::npos) << missing.out;
    // Both runs happened in this process with their data in the temporary folder, so preferences
    // and data folder are let go before it is deleted.
    engine::PlayerPrefs::Close();
    engine::DataFolder::Reset();
    fs::remove_all(pattern);
}

}  // namespace
