// The same launch with the same inputs ends in the same state, across processes: each launch runs
// in a fresh process of its own (this test program, started again for one launch), so nothing
// carried over in memory can make two runs agree. The state is a hash over every object of the
// loaded scenes and every field value of their components.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/state_hash.h"
#include "engine/ui/text.h"
#include "tests/flows/flow_fixture.h"

extern char** environ;

namespace flows {
namespace {

namespace fs = std::filesystem;
constexpr const char* kOutVar = "HALLPASS_DETERMINISM_OUT";
constexpr const char* kStopVar = "HALLPASS_DETERMINISM_STOP_AT_MENU";

class Determinism : public GameFlowTest {};

// One launch, run only when a parent test starts this program for it: the player opens the
// settings, then plays; the hash goes to the file the parent named.
TEST_F(Determinism, DISABLED_OneLaunchInItsOwnProcess) {
    const char* out = std::getenv(kOutVar);
    if (!out) GTEST_SKIP() << "started only by TheSameLaunchAndInputsEndInTheSameState";
    LaunchToMenu();
    RunSeconds(7.0f);  // a background view change
    if (!std::getenv(kStopVar)) {
        Click("MenuCanvas/MainMenu/Settings");
        RunSeconds(0.5f);
        Click("MenuCanvas/MainMenu/SettingsPanel/Box/Close");
        PlayToGameplay();
        RunSeconds(2.0f);
    }
    const engine::StateHash state = engine::HashWorldState(engine::World::Current());
    std::ofstream(out) << state.value << " " << state.objects << " " << state.fields << " " << state.opaqueFields;
}

struct LaunchResult {
    uint64_t hash = 0;
    size_t objects = 0, fields = 0, opaque = 0;
};

LaunchResult LaunchInAFreshProcess(const fs::path& outFile, bool stopAtMenu) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=Determinism.DISABLED_OneLaunchInItsOwnProcess";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kOutVar) + "=" + outFile.string());
    if (stopAtMenu) env.push_back(std::string(kStopVar) + "=1");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The child's own report is not this test's business; only its exit code and its hash are.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    LaunchResult result;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the launch failed in its process";
    std::ifstream in(outFile);
    EXPECT_TRUE(in >> result.hash >> result.objects >> result.fields >> result.opaque) << "no hash from the child";
    return result;
}

TEST_F(Determinism, TheSameLaunchAndInputsEndInTheSameState) {
    std::string pattern = (fs::path(::testing::TempDir()) / "hallpass-determinism-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const LaunchResult first = LaunchInAFreshProcess(dir / "first", false);
    const LaunchResult second = LaunchInAFreshProcess(dir / "second", false);
    const LaunchResult menu = LaunchInAFreshProcess(dir / "menu", true);
    fs::remove_all(dir);

    EXPECT_GT(first.objects, 100u) << "the hash covers the main scene";
    EXPECT_GT(first.fields, 500u) << "and the components' field values";
    EXPECT_LT(first.opaque * 10, first.fields) << "few fields are of a kind the hash cannot look into";
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.fields, second.fields);
    EXPECT_NE(menu.hash, first.hash) << "the hash sees the difference between the menu and gameplay";
}

TEST(StateHash, SeesAChangeOfAnyFieldValueAndNothingElseChangesIt) {
    engine::World world;
    ASSERT_FALSE(engine::SceneManager::LoadSceneFromText(
        R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"text": "hi", "fontSize": 14}}]}]})",
        "hash.json"));
    const uint64_t before = engine::HashWorldState(world).value;
    EXPECT_EQ(engine::HashWorldState(world).value, before) << "hashing changes nothing";
    auto* text = world.ObjectAtPath("A")->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    const struct {
        const char* what;
        std::function<void()> change, undo;
    } changes[] = {
        {"a string field", [&] { text->text = "ho"; }, [&] { text->text = "hi"; }},
        {"a number field", [&] { text->fontSize = 15; }, [&] { text->fontSize = 14; }},
        {"the scale", [&] { world.ObjectAtPath("A")->transform().SetLocalScale({1, 2, 1}); },
         [&] { world.ObjectAtPath("A")->transform().SetLocalScale({1, 1, 1}); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_NE(engine::HashWorldState(world).value, before);
        c.undo();
        EXPECT_EQ(engine::HashWorldState(world).value, before);
    }
}

}  // namespace
}  // namespace flows
