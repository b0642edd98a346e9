// `hallpass run`: a headless run of a scene with scripted input, and its reproducibility.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/headless.h"
#include "app/script.h"
#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {

// Walks a random step each frame and logs what the scripted input did to it.
class Walker : public engine::Component {
public:
    void Update() override {
        engine::Vector3 p = transform().position();
        p.x += engine::Random::Range(-1.0f, 1.0f);
        transform().SetPosition(p);
        if (engine::Input::GetButtonDown("Jump")) engine::Log::Info("walker jumped at frame " + std::to_string(engine::Time::frameCount()));
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Log::Info("walker saw Escape");
    }
    void OnApplicationQuit() override { engine::Log::Info("walker ends at x=" + std::to_string(transform().position().x)); }
    void Wave(int times) { engine::Log::Info("walker waves " + std::to_string(times) + " times"); }
    void OnPointerClick() { engine::Log::Info("walker clicked"); }
};

}  // namespace

HALLPASS_COMPONENT(Walker, "Walker") { type.Op("Wave", &Walker::Wave).Op("OnPointerClick", &Walker::OnPointerClick); }

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) / ("hallpass_run_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        Write("build.json", R"({"scenes": ["scenes/walk.json"]})");
        Write("scenes/walk.json", R"({"name": "walk", "objects": [{"name": "W", "components": [{"type": "Walker"}]}]})");
        oldRoot = engine::Assets::Root();
    }
    void TearDown() override {
        engine::Assets::SetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::string Run(hallpass::app::RunOptions o) {
        o.assets = dir.string();
        std::ostringstream out;
        EXPECT_EQ(hallpass::app::RunHeadless(o, out), 0) << out.str();
        return out.str();
    }
    std::filesystem::path dir, oldRoot;
};

TEST_F(HeadlessRun, ScriptedActionsReachTheScene) {
    Write("input.json", R"([
        {"frame": 3, "press": "Jump"},
        {"at": 0.2, "key": "Escape"},
        {"at": 0.3, "call": "W", "op": "Wave", "arg": 2},
        {"at": 0.35, "click": "W"},
        {"at": 0.5, "quit": true}])");
    hallpass::app::RunOptions o;
    o.frames = 600;
    o.script = (dir / "input.json").string();
    const std::string out = Run(o);
    EXPECT_NE(out.find("walker jumped at frame 4"), std::string::npos) << out;  // pressed before frame 4 starts
    EXPECT_NE(out.find("walker saw Escape"), std::string::npos);
    EXPECT_NE(out.find("walker waves 2 times"), std::string::npos);
    EXPECT_NE(out.find("walker clicked"), std::string::npos);
    EXPECT_NE(out.find("walker ends at"), std::string::npos) << "quit ends the run early, with OnApplicationQuit";
}

TEST_F(HeadlessRun, TheSameSeedEndsInTheSameStateAnotherDoesNot) {
    hallpass::app::RunOptions o;
    o.frames = 120;
    auto endLine = [](const std::string& out) { return out.substr(out.find("walker ends at")); };
    const std::string a = endLine(Run(o)), b = endLine(Run(o));
    o.seed = 2;
    const std::string c = endLine(Run(o));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(HeadlessRun, BadScriptsAreRefusedWithTheActionNamed) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"at": 1})", "a script is a JSON list of actions"},
        {R"([{"press": "Jump"}])", "action 0: an action needs \"at\" or \"frame\""},
        {R"([{"at": 1, "key": "Hyper"}])", "action 0: unknown key 'Hyper'"},
        {R"([{"at": 1, "press": "A"}, {"at": 2, "press": "B", "key": "Escape"}])", "action 1: an action has exactly one of"},
        {R"([{"at": 1, "call": "W"}])", "action 0: \"call\" needs \"op\""},
        // Found by fuzzing: these threw while parsing or once the action ran, or wrote outside the
        // output folder.
        {R"([{"at": 1, "key": 5}])", "action 0: \"key\" takes a name"},
        {R"([{"at": 1, "hold": "Fire", "for": "long"}])", "action 0: \"for\" is seconds"},
        {R"([{"at": 1, "axis": "Horizontal", "value": "left"}])", "action 0: \"value\" is a number"},
        {R"([{"at": 1, "call": "W", "op": "Go", "component": 7}])", "action 0: \"component\" takes a type name"},
        {R"([{"at": 1, "snapshot": "../outside"}])", "action 0: \"snapshot\" names a picture inside the output folder"},
        {R"([{"frame": -4, "press": "Jump"}])", "action 0: \"frame\" is a frame number"},
        {R"([{"at": 1, "quit": false}])", "action 0: \"quit\" is true"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(hallpass::app::Script::Parse(c.text, "s.json", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Deep nesting used to crash while the action was copied; it is refused before parsing.
    std::string error;
    const std::string deep = R"([{"at": 1, "press": "Jump", "extra": )" + std::string(100000, '[') + std::string(100000, ']') + "}]";
    EXPECT_FALSE(hallpass::app::Script::Parse(deep, "deep.json", error));
    EXPECT_EQ(error.rfind("deep.json: nests arrays and objects deeper than 256 levels", 0), 0u) << error;

    Write("bad.json", "[{\"at\": -1, \"press\": \"x\"}]");
    hallpass::app::RunOptions o;
    o.assets = dir.string();
    o.script = (dir / "bad.json").string();
    std::ostringstream out;
    EXPECT_EQ(hallpass::app::RunHeadless(o, out), 2);
    EXPECT_NE(out.str().find("\"at\" is seconds from the start"), std::string::npos);
}

}  // namespace
