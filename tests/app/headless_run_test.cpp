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
#include "engine/core/read_limits.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace {

// Walks a random step each frame and logs what the scripted input did to it.
class Walker : public engine::Component {
public:
    // Each step adds to the last, so the final x depends on the whole sequence of random numbers.
    // That makes it a compact value for comparing two runs.
    void Update() override {
        engine::Vector3 p = transform().position();
        p.x += engine::Random::Range(-1.0f, 1.0f);
        transform().SetPosition(p);
        if (engine::Input::GetButtonDown("Jump")) engine::Log::Info("walker jumped at frame " + std::to_string(engine::Time::frameCount()));
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Log::Info("walker saw Escape");
    }
    // This line carries the end state of a run: the seed test compares it, and the scripted test
    // uses it to see that quitting still calls OnApplicationQuit.
    void OnApplicationQuit() override { engine::Log::Info("walker ends at x=" + std::to_string(transform().position().x)); }
    void Wave(int times) { engine::Log::Info("walker waves " + std::to_string(times) + " times"); }
};

// A touch pad on the UI that logs the pointer operations it hears.
class Pad : public engine::Component {
public:
    // The cast cuts the position to whole pixels, so 320.0 and 320.9 both print as 320 and the
    // tests can search for exact text.
    void Log(const char* op, const engine::PointerEventData& p) {
        engine::Log::Info(std::string("pad ") + op + " " + std::to_string(p.pointerId) + " at " +
                          std::to_string(static_cast<int>(p.position.x)) + "," +
                          std::to_string(static_cast<int>(p.position.y)));
    }
    void OnPointerDown(const engine::PointerEventData& p) { Log("down", p); }
    void OnDrag(const engine::PointerEventData& p) { Log("drag", p); }
    void OnPointerUp(const engine::PointerEventData& p) { Log("up", p); }
    void OnPointerClick(const engine::PointerEventData& p) { Log("click", p); }
};

}  // namespace

// The type name here is what the scene file asks for, and the op name is what a script's "call"
// asks for. An op that is not registered, such as "Dance" below, makes the call fail.
HALLPASS_COMPONENT(Walker, "Walker") { type.Op("Wave", &Walker::Wave); }
// Unlike Walker's Update, these handlers override nothing, so the names registered here are what
// tie them to the engine.
HALLPASS_COMPONENT(Pad, "Pad") {
    type.Op("OnPointerDown", &Pad::OnPointerDown)
        .Op("OnDrag", &Pad::OnDrag)
        .Op("OnPointerUp", &Pad::OnPointerUp)
        .Op("OnPointerClick", &Pad::OnPointerClick);
}

namespace {

// Builds a small asset folder with a build list of one scene, and runs the headless runner over
// it. A test writes its script with Write, passes the options to Run and searches the returned log
// for the lines that Walker and Pad leave there. The script tests at the end also call the parser
// directly, because a bad script has to be refused before any scene runs.
class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        dir = std::filesystem::path(::testing::TempDir()) / ("hallpass_run_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        Write("build.json", R"({"scenes": ["scenes/walk.json"]})");
        // A pad in the lower-left quarter of the screen, half covered by a badge.
        Write("scenes/walk.json", R"({"name": "walk", "objects": [{"name": "W", "components": [{"type": "Walker"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Pad", "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]}},
              {"type": "Image"}, {"type": "Pad"}]},
            {"name": "Badge", "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
              {"type": "Image"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})");
        // Kept so that TearDown can put the root back; otherwise later tests in this process could
        // look for their assets in a deleted folder.
        oldRoot = engine::Assets::Root();
    }
    void TearDown() override {
        engine::Assets::SetRoot(oldRoot);
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // run reads it. Writing to an existing name replaces its content, which is how a test swaps a
    // script or the scene.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // The options come by value, so filling in the asset folder leaves the caller's copy alone and
    // a test can reuse it with one field changed. A wrong exit code is recorded without leaving
    // the function, so the caller still gets the log.
    std::string Run(hallpass::app::RunOptions o, int exitCode = 0) {
        o.assets = dir.string();
        std::ostringstream out;
        EXPECT_EQ(hallpass::app::RunHeadless(o, out), exitCode) << out.str();
        return out.str();
    }
    std::filesystem::path dir, oldRoot;
};

TEST_F(HeadlessRun, ScriptedActionsReachTheScene) {
    Write("input.json", R"([
        {"frame": 3, "press": "Jump"},
        {"at": 0.2, "key": "Escape"},
        {"at": 0.3, "call": "W", "op": "Wave", "arg": 2},
        {"at": 0.35, "click": "Canvas/Pad"},
        {"at": 0.36, "tap": [100, 100], "pointer": 2},
        {"at": 0.4, "drag": [[100, 100], [200, 100], [200, 300]], "for": 0.05, "pointer": 1},
        {"at": 0.5, "quit": true}])");
    hallpass::app::RunOptions o;
    // 600 frames would be ten seconds at 60 a second; the script's quit at 0.5 s ends the run near
    // frame 30.
    o.frames = 600;
    o.script = (dir / "input.json").string();
    const std::string out = Run(o);
    EXPECT_NE(out.find("walker jumped at frame 4"), std::string::npos) << out;  // pressed before frame 4 starts
    EXPECT_NE(out.find("walker saw Escape"), std::string::npos);
    EXPECT_NE(out.find("walker waves 2 times"), std::string::npos);
    // The pad spans the lower-left half of the screen each way, so its centre lies at a quarter of
    // 1280 by 720, which is (320, 180). An action that names no pointer uses pointer 0.
    EXPECT_NE(out.find("pad down 0 at 320,180\n[info] pad up 0 at 320,180\n[info] pad click 0 at 320,180"),
              std::string::npos) << "a click is a tap at the element's centre";
    EXPECT_NE(out.find("pad click 2 at 100,100"), std::string::npos);
    // Down at the first point; dragged along the path frame by frame (60 per second); lifted at the end.
    const size_t down = out.find("pad down 1 at 100,100"), first = out.find("pad drag 1 at 200,100"),
                 last = out.find("pad drag 1 at 200,300"), up = out.find("pad up 1 at 200,300");
    // A failed find gives npos, the largest size_t, so the chain of comparisons together with the
    // check on up also proves that none of the four lines is missing.
    EXPECT_TRUE(down < first && first < last && last < up && up != std::string::npos) << out;
    // The path is 100 pixels across and 200 up, 300 in all, and 0.05 s is 3 frames. That makes 100
    // pixels a frame: (200, 100), then (200, 200), then (200, 300).
    EXPECT_NE(out.find("pad drag 1 at 200,200"), std::string::npos) << "a point along the way";
    EXPECT_NE(out.find("walker ends at"), std::string::npos) << "quit ends the run early, with OnApplicationQuit";
}

TEST_F(HeadlessRun, AFailedActionFailsTheRunNamingWhatWentWrong) {
    struct Case {
        const char* action;
        const char* message;
    };
    const Case cases[] = {
        {R"({"at": 0.1, "click": "Canvas/Badge/Nothing"})", "no object at 'Canvas/Badge/Nothing' to tap"},
        {R"({"at": 0.1, "click": "Canvas/Hidden"})", "'Canvas/Hidden' is not shown"},
        {R"({"at": 0.1, "call": "Nobody", "op": "Wave"})", "no object at 'Nobody'"},
        {R"({"at": 0.1, "call": "W", "op": "Dance"})", "the call of 'Dance' on 'W' failed"},
    };
    for (const Case& c : cases) {
        // The failing action at 0.1 s is followed by a valid call at 0.2 s, so a wave in the log
        // would mean that the run carried on after the failure.
        Write("fail.json", std::string("[") + c.action + R"(, {"at": 0.2, "call": "W", "op": "Wave", "arg": 1}])");
        hallpass::app::RunOptions o;
        o.script = (dir / "fail.json").string();
        // Exit code 1 stands for a run that started and then failed; a script refused before the
        // run gives 2, as the last test shows.
        const std::string out = Run(o, 1);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(out.find("walker waves"), std::string::npos) << "the run stops at the failed action";
    }
}

TEST_F(HeadlessRun, ACoveredTapFailsTheRun) {
    // The badge covers the pad's right half; a tap at the badge's centre is the badge's.
    Write("covered.json", R"([{"at": 0.1, "tap": [900, 100]}, {"at": 0.2, "click": "Canvas/Badge"},
        {"at": 0.3, "call": "W", "op": "Wave", "arg": 1}])");
    hallpass::app::RunOptions o;
    o.script = (dir / "covered.json").string();
    // This run is expected to succeed. The badge starts at x 640, so the tap at (900, 100) lands
    // on it and not on the pad, and a click on the badge counts as delivered although the badge
    // handles no pointer events.
    std::string out = Run(o);
    EXPECT_EQ(out.find("pad "), std::string::npos) << "taps on the badge reach no pad";
    // Widen the badge over the pad's centre: a click on the pad is now caught by the badge.
    Write("covered.json", R"([{"at": 0.1, "call": "Canvas/Badge", "component": "GameObject", "op": "SetActive", "arg": true},
        {"at": 0.2, "click": "Canvas/Pad"}])");
    // The badge's anchors now run from 256 to 384 across and from 144 to 216 up, around the pad's
    // centre at (320, 180). It comes after the pad among the canvas's children, so it lies on top
    // and takes the tap.
    Write("scenes/walk.json", R"({"name": "walk", "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [
          {"name": "Pad", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 0.5]}},
            {"type": "Image"}, {"type": "Pad"}]},
          {"name": "Badge", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.2, 0.2], "anchorMax": [0.3, 0.3]}},
            {"type": "Image"}]}]}]})");
    out = Run(o, 1);
    EXPECT_NE(out.find("a tap on 'Canvas/Pad' at (320, 180) was caught by 'Canvas/Badge'"), std::string::npos) << out;
    // The runner reports the caught tap and the pad hears nothing of it: the event is not passed
    // down to the element underneath.
    EXPECT_EQ(out.find("pad down"), std::string::npos);
}

TEST_F(HeadlessRun, TheSameSeedEndsInTheSameStateAnotherDoesNot) {
    hallpass::app::RunOptions o;
    o.frames = 120;
    // Cuts the log down to its end state. If the line is missing, find returns npos and substr
    // throws, so the test fails instead of comparing two empty strings.
    auto endLine = [](const std::string& out) { return out.substr(out.find("walker ends at")); };
    const std::string a = endLine(Run(o)), b = endLine(Run(o));
    // The seed is the only option that changes, so a different end position after 120 random steps
    // can come only from it.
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
    // The action number in a message counts from 0. The case with two actions expects "action 1"
    // because its first action is valid and the second has both "press" and "key".
    const Case cases[] = {
        {R"({"at": 1})", "a script is a JSON list of actions"},
        {R"([{"press": "Jump"}])", "action 0: an action needs \"at\" or \"frame\""},
        {R"([{"at": 1, "key": "Hyper"}])", "action 0: unknown key 'Hyper'"},
        {R"([{"at": 1, "press": "A"}, {"at": 2, "press": "B", "key": "Escape"}])", "action 1: an action has exactly one of"},
        {R"([{"at": 1, "tap": [1]}])", "action 0: \"tap\" is a screen point [x, y]"},
        {R"([{"at": 1, "drag": [[1, 2]]}])", "action 0: \"drag\" is a path of two or more screen points"},
        {R"([{"at": 1, "drag": [[1, 2], [3, "x"]]}])", "action 0: \"drag\" is a path"},
        {R"([{"at": 1, "tap": [1, 2], "pointer": -1}])", "action 0: \"pointer\" is a finger number"},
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
        // A refusal shows in two ways, a result that tests false and a filled error text, and both
        // are checked.
        EXPECT_FALSE(hallpass::app::Script::Parse(c.text, "s.json", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Deep nesting used to crash while the action was copied; it is refused before parsing.
    std::string error;
    // The brackets sit under an extra key of an otherwise valid action, 100000 levels deep against
    // a limit of 256, so the depth is what the refusal has to name.
    const std::string deep = R"([{"at": 1, "press": "Jump", "extra": )" + std::string(100000, '[') + std::string(100000, ']') + "}]";
    EXPECT_FALSE(hallpass::app::Script::Parse(deep, "deep.json", error));
    // A reverse search from position 0 can match only at the start, so the message has to open
    // with the script's name.
    EXPECT_EQ(error.rfind("deep.json: nests arrays and objects deeper than 256 levels", 0), 0u) << error;

    // Over the script cap: refused before parsing, as text and as a file; at the cap it is read.
    {
        // The limits hold for the whole process, so the old ones are kept and put back at the end
        // of the block. The checks in between are all EXPECTs, which do not leave the test early
        // and skip that step.
        const engine::ReadLimits old = engine::ReadLimits::Current();
        const std::string fits = R"([{"at": 1, "press": "Jump"}])";
        engine::ReadLimits limits;
        // The cap is exactly the size of the valid script, so a single added space puts it one
        // byte over. JSON allows trailing spaces, so only the size can be the reason for the
        // refusal.
        limits.scriptBytes = fits.size();
        engine::ReadLimits::Set(limits);
        std::string why;
        EXPECT_TRUE(hallpass::app::Script::Parse(fits, "fits.json", why)) << why;
        EXPECT_FALSE(hallpass::app::Script::Parse(fits + " ", "big.json", why));
        EXPECT_NE(why.find("big.json: is " + std::to_string(fits.size() + 1) + " bytes; at most " +
                           std::to_string(fits.size()) + " bytes is read"),
                  std::string::npos)
            << why;
        Write("big.json", fits + std::string(10, ' '));
        hallpass::app::RunOptions o;
        o.assets = dir.string();
        o.script = (dir / "big.json").string();
        std::ostringstream out;
        // The runner gives exit code 2 for a script it cannot accept, and its output repeats the
        // parser's reason.
        EXPECT_EQ(hallpass::app::RunHeadless(o, out), 2);
        EXPECT_NE(out.str().find("at most " + std::to_string(fits.size()) + " bytes is read"), std::string::npos) << out.str();
        engine::ReadLimits::Set(old);
    }

    // The same route with a script of allowed size but a bad value: a time of -1 lies before the
    // start of the run.
    Write("bad.json", "[{\"at\": -1, \"press\": \"x\"}]");
    hallpass::app::RunOptions o;
    o.assets = dir.string();
    o.script = (dir / "bad.json").string();
    std::ostringstream out;
    EXPECT_EQ(hallpass::app::RunHeadless(o, out), 2);
    EXPECT_NE(out.str().find("\"at\" is seconds from the start"), std::string::npos);
}

}  // namespace
