// Scene data: strict loading with errors that say where, and scene changes that keep survivors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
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
        EXPECT_EQ(error->rfind(c.message, 0), 0u) << "got: " << *error << "\nwanted: " << c.message;
        EXPECT_EQ(world.activeScene().roots.size(), 0u) << "nothing of a failed file remains";
        EXPECT_EQ(world.liveObjectCount(), 0u);
    }
}

TEST(SceneLoading, FieldValuesTransformsAndLayers) {
    World world;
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
    const Vector3 b = GameObject::Find("A/B")->transform().position();
    // Child at local +z, parent yawed 90 degrees and scaled 2: world (1 + 2, 2, 3).
    EXPECT_NEAR(b.x, 3, 1e-4);
    EXPECT_NEAR(b.y, 2, 1e-4);
    EXPECT_NEAR(b.z, 3, 1e-4);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "fields");
}

class SurvivorCounter : public Component {
public:
    static inline int staticValue = 0;
};

TEST(SceneLoading, AReloadKeepsSurvivorsAndStaticsAndDropsTheRest) {
    World world;
    ASSERT_TRUE(SceneManager::LoadBuildList(R"({"scenes": ["a.json", "b.json"]})", "build.json"));
    ASSERT_FALSE(SceneManager::LoadSceneFromText(
        R"({"name": "a", "objects": [{"name": "Keep", "components": [{"type": "Recorder"}]},
                                     {"name": "Drop", "components": [{"type": "Recorder"}]}]})",
        "a.json", 0));
    world.Frame();
    DontDestroyOnLoad(GameObject::Find("Keep"));
    Ref<GameObject> keep(GameObject::Find("Keep"));
    Ref<GameObject> drop(GameObject::Find("Drop"));
    SurvivorCounter::staticValue = 41;
    Joined();
    ASSERT_FALSE(SceneManager::LoadSceneFromText(R"({"name": "b", "objects": [{"name": "New", "components": [{"type": "Recorder"}]}]})",
                                                  "b.json", 1));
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
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name) << text;
    };
    write("scenes/one.json", R"({"name": "one", "objects": [{"name": "One", "components": [{"type": "Recorder"}]}]})");
    write("scenes/two.json", R"({"name": "two", "objects": [{"name": "Two", "components": [{"type": "Recorder"}]}]})");
    write("scenes/broken.json", R"({"name": "broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    write("build.json", R"({"scenes": ["scenes/one.json", "scenes/two.json", "scenes/broken.json"]})");
    ASSERT_TRUE(SceneManager::LoadBuildList());
    ASSERT_FALSE(SceneManager::LoadSceneNow(0));
    world.Frame();
    Joined();

    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "one") << "not before the end of the frame";
    world.Frame();
    EXPECT_EQ(SceneManager::GetActiveScene(), (SceneInfo{"two", 1}));
    EXPECT_EQ(Joined(), "One:OnDisable,One:OnDestroy,Two:Awake,Two:OnEnable");

    Log::Clear();
    SceneManager::LoadScene(2);
    world.Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "unknown component type 'Nope'"));

    auto op = SceneManager::LoadSceneAsync(0);
    EXPECT_FALSE(op->isDone);
    world.Frame();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    world.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene(), (SceneInfo{"one", 0}));
    Assets::SetRoot(oldRoot);
}

}  // namespace
