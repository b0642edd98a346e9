// The command line refuses what it cannot do with one clear line and a failing exit code, before
// anything runs; `prefs dump` only looks.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"

namespace {

namespace fs = std::filesystem;

// Calls the command-line entry point inside the test process, with arguments laid out as a shell
// would pass them, and checks the exit code and the text on each stream. Each test works in a
// temporary folder of its own. One test goes through a table of bad arguments and expects an error
// message with nothing on standard output. The other points the prefs dump at a missing folder, an
// unreadable store and a good store, and checks that the first two stay as they were.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "hallpass-cli-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and dir can
        // be taken from pattern only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The store and the data folder are set through static calls and outlast the fixture. They
        // are let go before the folder is deleted, so the next test does not inherit them.
        engine::PlayerPrefs::Close();
        engine::DataFolder::Reset();
        fs::remove_all(dir);
    }
    struct Result {
        int code;
        std::string out, err;
    };
    static Result Run(std::vector<std::string> args) {
        args.insert(args.begin(), "hallpass");
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so they are taken only after the program
        // name has been inserted; a later insert could move the strings.
        for (auto& a : args) argv.push_back(a.data());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = hallpass::app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
        std::string out = testing::internal::GetCapturedStdout();
        return {code, out, testing::internal::GetCapturedStderr()};
    }
    fs::path dir;
};

TEST_F(CommandLine, BadArgumentsAreRefusedBeforeAnythingRuns) {
    std::ofstream(dir / "a-file") << "x";
    const std::string file = (dir / "a-file").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"bogus"}, "hallpass: unknown command \"bogus\"; the commands are: run, demo, play, prefs"},
        {{}, "hallpass: a command is required: run, demo, play, prefs"},
        {{"run", "--frames", "0"}, "--frames is a count of frames from 1 to"},
        {{"run", "--frames", "-5"}, "--frames is a count of frames from 1 to"},
        {{"run", "--frames", "1000000000000"}, "--frames is a count of frames from 1 to"},
        {{"run", "--dt", "0"}, "--dt is a frame time in seconds"},
        {{"run", "--dt", "-0.5"}, "--dt is a frame time in seconds"},
        {{"run", "--dt", "nan"}, "--dt is a frame time in seconds"},
        {{"run", "--dt", "inf"}, "--dt is a frame time in seconds"},
        {{"run", "--dt", "3600"}, "--dt is a frame time in seconds"},
        {{"run", "--snapshot-every", "nan"}, "--snapshot-every is seconds"},
        {{"run", "--scene", "-1"}, "--scene is a build index"},
        // An existing file as the output folder used to end in an uncaught exception.
        {{"run", "--frames", "1", "--out", file}, "--out \"" + file + "\": it is a file, not a folder"},
        {{"run", "--snapshot-every", "1", "--out", file + "/pictures"}, "\"" + file + "\" is not a folder"},
        // The demo used to print a write error per snapshot and then claim they were written.
        {{"demo", "--out", file + "/demo"}, "\"" + file + "\" is not a folder"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const Result r = Run(c.args);
        // A bad argument only has to give some code other than 0; the message is what tells the
        // cases apart.
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran";
    }
}

TEST_F(CommandLine, PrefsDumpOnlyLooks) {
    const fs::path missing = dir / "no-such-folder";
    Result r = Run({"prefs", "dump", "--data-dir", missing.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "(empty)\n");
    EXPECT_FALSE(fs::exists(missing)) << "a read-only command made the folder";

    fs::create_directories(dir / "data");
    const fs::path store = dir / "data" / engine::PlayerPrefs::kFileName;
    std::ofstream(store) << std::string(2000, 'j');
    r = Run({"prefs", "dump", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("prefs: the store \"" + store.string() + "\" is unreadable ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("it was left as it is"), std::string::npos) << r.out;
    std::vector<std::string> names;
    // The listing must be exactly the store file: a backup beside it would add a name, and a
    // rename would change one.
    for (const auto& e : fs::directory_iterator(dir / "data")) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{engine::PlayerPrefs::kFileName}) << "nothing set aside";

    fs::remove(store);
    // The entry is written through PlayerPrefs and the store is closed before the command runs, so
    // the dump has to find it in the folder given by --data-dir.
    engine::DataFolder::Set(dir / "data");
    engine::PlayerPrefs::SetInt("CASH", 12);
    engine::PlayerPrefs::Close();
    r = Run({"prefs", "dump", "--data-dir", (dir / "data").string()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "\"CASH\" int 12\n");
}

}  // namespace
