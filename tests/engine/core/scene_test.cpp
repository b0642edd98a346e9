// Scene data: strict loading with errors that say where, and scene changes that keep survivors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "recorder.h"

using namespace engine;
using testing_fixtures::Joined;
using testing_fixtures::Recorder;

namespace {

TEST(SceneLoading, ErrorsNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The messages go from the outside in: file, object path from the root, component, field, with
    // list items counted from 0. In the case with peer, B stands after A in the file and is still
    // found, so references are resolved once the objects exist.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "bad.json: object 'A': component 'Nope': unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"nmber": 1}}]}]}]})",
         "bad.json: object 'A/B': component 'Recorder': field 'nmber': unknown field of Recorder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"other": "A/Missing"}}]}]})",
         "bad.json: object 'A': component 'Recorder': field 'other': no object at path 'A/Missing'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"number": "seven"}}]}]})",
         "bad.json: object 'A': component 'Recorder': field 'number': expected a whole number, got a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"numbers": [1, 2.5]}}]}]})",
         "bad.json: object 'A': component 'Recorder': field 'numbers[1]': expected a whole number, got a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"peer": "B"}}]}, {"name": "B"}]})",
         "bad.json: object 'A': component 'Recorder': field 'peer': object 'B' has no Recorder component"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"onPing": [{"target": "A", "op": "Fly"}]}}]}]})",
         "bad.json: object 'A': component 'Recorder': field 'onPing[0]': object 'A' has no component with operation 'Fly'"},
        {R"({"objects": [{"name": "A", "layer": "NoSuchLayer"}]})", "bad.json: object 'A': field 'layer': unknown layer 'NoSuchLayer'"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "bad.json: object 'A': unknown key 'colour'"},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "bad.json: object 'A': field 'position': expected a list of 3 numbers, got 2 items"},
        {R"({"objects": [{"name": "A"}], "extra": 1})", "bad.json: unknown key 'extra'"},
        {R"({"objects": [{"name": "A",}]})", "bad.json: malformed JSON at byte"},
        {R"([1, 2])", "bad.json: a scene file is a JSON object"},
    };
    for (const Case& c : cases) {
        World world;
        Log::Clear();
        auto error = SceneManager::LoadSceneFromText(c.text, "bad.json");
        ASSERT_TRUE(error.has_value()) << c.text;
        // Compares only the start of the message, since the malformed case goes on with a byte
        // position that is not spelled out here.
        EXPECT_EQ(error->rfind(c.message, 0), 0u) << "got: " << *error << "\nwanted: " << c.message;
        EXPECT_EQ(world.activeScene().roots.size(), 0u) << "nothing of a failed file remains";
        EXPECT_EQ(world.liveObjectCount(), 0u);
    }
}

TEST(SceneLoading, FieldValuesTransformsAndLayers) {
    World world;
    // Also covers values that are allowed to differ from the field's own kind: a whole number for
    // the float speed, and null for a reference that stays empty.
    ASSERT_FALSE(SceneManager::LoadSceneFromText(R"({"name": "fields", "objects": [
      {"name": "A", "tag": "Player", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "Recorder", "fields": {"label": "x", "number": 4, "speed": 2, "numbers": [3, 2, 1], "other": null}}],
       "children": [{"name": "B", "position": [0, 0, 1]}]}]})",
                                                  "fields.json"));
    GameObject* a = GameObject::FindWithTag("Player");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->layer(), 5);
    auto* r = a->GetComponent<Recorder>();
    EXPECT_EQ(r->label, "x");
    EXPECT_EQ(r->number, 4);
    EXPECT_FLOAT_EQ(r->speed, 2.0f);
    EXPECT_EQ(r->numbers, (std::vector<int>{3, 2, 1}));
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and added
    // to the parent's (1, 2, 3). The turn is not exact in floating point, so the checks below
    // allow 1e-4.
    const Vector3 b = GameObject::Find("A/B")->transform().position();
    // Child at local +z, parent yawed 90 degrees and scaled 2: world (1 + 2, 2, 3).
    EXPECT_NEAR(b.x, 3, 1e-4);
    EXPECT_NEAR(b.y, 2, 1e-4);
    EXPECT_NEAR(b.z, 3, 1e-4);
    // The name comes from the "name" key of the scene and not from the file name.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "fields");
}

// Not attached to an object. Only its static member is used, to show that a scene change leaves
// static data alone.
class SurvivorCounter : public Component {
public:
    static inline int staticValue = 0;
};

TEST(SceneLoading, AReloadKeepsSurvivorsAndStaticsAndDropsTheRest) {
    World world;
    // LoadBuildList returns true on success, while the scene loaders return an error text on
    // failure, hence ASSERT_TRUE here and ASSERT_FALSE there.
    ASSERT_TRUE(SceneManager::LoadBuildList(R"({"scenes": ["a.json", "b.json"]})", "build.json"));
    ASSERT_FALSE(SceneManager::LoadSceneFromText(
        R"({"name": "a", "objects": [{"name": "Keep", "components": [{"type": "Recorder"}]},
                                     {"name": "Drop", "components": [{"type": "Recorder"}]}]})",
        "a.json", 0));
    world.Frame();
    DontDestroyOnLoad(GameObject::Find("Keep"));
    // A Ref tests false once its object is destroyed, so these two tell after the load which
    // object is gone. A raw pointer could not be checked that way.
    Ref<GameObject> keep(GameObject::Find("Keep"));
    Ref<GameObject> drop(GameObject::Find("Drop"));
    SurvivorCounter::staticValue = 41;
    Joined();
    ASSERT_FALSE(SceneManager::LoadSceneFromText(R"({"name": "b", "objects": [{"name": "New", "components": [{"type": "Recorder"}]}]})",
                                                  "b.json", 1));
    // The old scene is torn down completely before the new one wakes. Keep has no entry because it
    // is neither disabled nor woken again, and New has no Start because no frame has run yet.
    EXPECT_EQ(Joined(), "Drop:OnDisable,Drop:OnDestroy,New:Awake,New:OnEnable");
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_EQ(SurvivorCounter::staticValue, 41);
    EXPECT_EQ(SceneManager::GetActiveScene(), (SceneInfo{"b", 1}));
    EXPECT_EQ(GameObject::Find("Keep"), keep.get()) << "survivors are still found";
}

TEST(SceneLoading, RequestedLoadsHappenAtTheEndOfTheFrameAndAFailedOneKeepsTheScene) {
    World world;
    const std::string dir = ::testing::TempDir() + "/scenes_flow";
    std::filesystem::create_directories(dir + "/scenes");
    const std::filesystem::path oldRoot = Assets::Root();
    Assets::SetRoot(dir);
    // The temporary stream closes at the end of the statement, so each file is complete before a
    // load reads it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name) << text;
    };
    write("scenes/one.json", R"({"name": "one", "objects": [{"name": "One", "components": [{"type": "Recorder"}]}]})");
    write("scenes/two.json", R"({"name": "two", "objects": [{"name": "Two", "components": [{"type": "Recorder"}]}]})");
    write("scenes/broken.json", R"({"name": "broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    write("build.json", R"({"scenes": ["scenes/one.json", "scenes/two.json", "scenes/broken.json"]})");
    // Without arguments the list is read from build.json in the assets folder, so the root must be
    // set and the file written before this call.
    ASSERT_TRUE(SceneManager::LoadBuildList());
    ASSERT_FALSE(SceneManager::LoadSceneNow(0));
    world.Frame();
    Joined();

    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "one") << "not before the end of the frame";
    world.Frame();
    EXPECT_EQ(SceneManager::GetActiveScene(), (SceneInfo{"two", 1}));
    // The load comes at the end of the frame, after the hooks that frame runs, so Two is awake and
    // enabled but has not started.
    EXPECT_EQ(Joined(), "One:OnDisable,One:OnDestroy,Two:Awake,Two:OnEnable");

    Log::Clear();
    SceneManager::LoadScene(2);
    world.Frame();
    // A requested load has no return value to carry the error. The failure shows only in the log,
    // and the scene before it stays active.
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "unknown component type 'Nope'"));

    auto op = SceneManager::LoadSceneAsync(0);
    EXPECT_FALSE(op->isDone);
    world.Frame();
    // An asynchronous load takes two frames here: after the first it stands at 0.9 with the old
    // scene still active, and the second makes the switch and sets isDone.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    world.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene(), (SceneInfo{"one", 0}));
    Assets::SetRoot(oldRoot);
}

// Found by fuzzing: numbers too big for the field wrapped around, turned infinite, or were cast
// out of range; each is now an error and the failed file leaves nothing.
TEST(SceneLoading, NumbersTheFieldCannotHoldAreErrors) {
    // 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits, and -3000000000 lies below the
    // lowest int, -2147483648. A float ends near 3.4e38, so 1e300 and -1e39 do not fit one either.
    const char* cases[] = {
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"number": 4294967297}}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"number": -3000000000}}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"number": 1e300}}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"speed": 1e300}}]}]})",
        R"({"objects": [{"name": "A", "position": [0, -1e39, 0]}]})",
    };
    for (const char* text : cases) {
        World world;
        auto error = SceneManager::LoadSceneFromText(text, "big.json");
        ASSERT_TRUE(error.has_value()) << text;
        EXPECT_NE(error->find("out of range"), std::string::npos) << *error;
        EXPECT_EQ(world.liveObjectCount(), 0u);
    }
    World world;
    // The other side of the limit: the lowest 32-bit int itself and a float just under the maximum
    // are accepted.
    EXPECT_FALSE(SceneManager::LoadSceneFromText(
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"number": -2147483648, "speed": 3.0e38}}]}]})",
        "edge.json"));
}

// Found by fuzzing: a build list rejected at a later layer had already renamed the earlier ones,
// and a key like "8x" was read as layer 8.
TEST(SceneLoading, ARejectedBuildListChangesNoLayerAndNoScene) {
    World world;
    // Layer names are static and outlast a World, so the test starts from a clean table and resets
    // it again at its end.
    LayerMask::ResetNames();
    ASSERT_TRUE(SceneManager::LoadBuildList(R"({"scenes": ["a.json"], "layers": {"8": "Player"}})", "build.json"));
    // Two of these put a valid entry before the bad one: layer 3 before layer 40, and b.json
    // before an empty path. If entries were stored while reading, the checks below would find
    // them.
    const char* bad[] = {
        R"({"scenes": ["b.json"], "layers": {"3": "Walls", "40": "TooHigh"}})",
        R"({"scenes": ["b.json"], "layers": {"9x": "Junk"}})",
        R"({"scenes": ["b.json"], "layers": {" 9": "Junk"}})",
        R"({"scenes": ["b.json", ""]})",
    };
    // The good list is loaded only once, before the loop, so the checks of later rounds also prove
    // that no earlier rejected list left anything behind.
    for (const char* text : bad) {
        EXPECT_FALSE(SceneManager::LoadBuildList(text, "build.json")) << text;
        EXPECT_EQ(LayerMask::LayerToName(3), "") << text;
        EXPECT_EQ(LayerMask::LayerToName(9), "") << text;
        EXPECT_EQ(LayerMask::LayerToName(8), "Player") << text;
        EXPECT_EQ(SceneManager::ScenePath(0), "a.json") << text;
        EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 1) << text;
    }
    // A leading zero is fine, "09" being layer 9, while the trailing letter and the leading space
    // above are not.
    EXPECT_TRUE(SceneManager::LoadBuildList(R"({"scenes": ["b.json"], "layers": {"3": "Walls", "09": "Enemy"}})", "build.json"));
    EXPECT_EQ(LayerMask::LayerToName(3), "Walls");
    EXPECT_EQ(LayerMask::LayerToName(9), "Enemy");
    LayerMask::ResetNames();
}

}  // namespace
