// Outside files that are too large or too deeply nested are refused with a clear error before any
// parsing, and deep but allowed hierarchies load without recursion, in file order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/read_limits.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

// A chain of `depth` objects, each the only child of the one before.
std::string NestedScene(int depth) {
    std::string text = R"({"name": "deep", "objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

class LimitsScope {
public:
    explicit LimitsScope(const ReadLimits& l) : old_(ReadLimits::Current()) { ReadLimits::Set(l); }
    ~LimitsScope() { ReadLimits::Set(old_); }

private:
    ReadLimits old_;
};

TEST(ReadLimits, TooDeepOrTooLargeScenesAreRefusedNamingTheFile) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        // 100,000 levels used to overflow the stack while building.
        {"100,000 nested children", NestedScene(100000), "deep.json: nests arrays and objects deeper than 256 levels"},
        {"nested field values", R"({"objects": [{"name": "A", "components": [{"type": "X", "fields": {"v": )" +
                                    std::string(5000, '[') + std::string(5000, ']') + "}}]}]}",
         "deep.json: nests arrays and objects deeper than 256 levels"},
        {"more bytes than the cap", R"({"name": "big", "objects": [], "pad": ")" + std::string(5u << 20, ' ') + "\"}",
         "deep.json: is 5.0 MB; at most 4.0 MB is read"},
    };
    ReadLimits limits;
    limits.sceneBytes = 4u << 20;
    LimitsScope scope(limits);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        auto error = SceneManager::LoadSceneFromText(c.text, "deep.json");
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->rfind(c.message, 0), 0u) << *error;
        EXPECT_EQ(world.liveObjectCount(), 0u);
    }
}

TEST(ReadLimits, DeepAllowedHierarchiesLoadInOrderAndErrorsNameTheWholePath) {
    World world;
    ASSERT_FALSE(SceneManager::LoadSceneFromText(NestedScene(120), "deep.json").has_value());
    EXPECT_EQ(world.liveObjectCount(), 120u);
    Transform* t = &world.activeScene().roots.at(0)->transform();
    for (int i = 1; i < 120; ++i) {
        ASSERT_EQ(t->childCount(), 1) << "level " << i;
        t = t->GetChild(0);
        EXPECT_EQ(t->gameObject().name(), "n" + std::to_string(i));
    }
    EXPECT_EQ(t->childCount(), 0);

    // Siblings keep file order however the hierarchy is walked, and a fault deep down is named
    // by its full path.
    World other;
    const auto error = SceneManager::LoadSceneFromText(R"({"objects": [{"name": "A", "children": [
        {"name": "B", "children": [{"name": "C"}]}, {"name": "D", "children": [{"name": "E", "colour": 1}]}]}]})",
                                                       "order.json");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "order.json: object 'A/D/E': unknown key 'colour'");
    World third;
    ASSERT_FALSE(SceneManager::LoadSceneFromText(R"({"objects": [{"name": "A", "children": [
        {"name": "B", "children": [{"name": "C"}]}, {"name": "D"}]}, {"name": "F"}]})", "order.json"));
    const auto& roots = third.activeScene().roots;
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->name(), "F");
    const Transform& a = roots[0]->transform();
    ASSERT_EQ(a.childCount(), 2);
    EXPECT_EQ(a.GetChild(0)->gameObject().name(), "B");
    EXPECT_EQ(a.GetChild(1)->gameObject().name(), "D");
    EXPECT_EQ(a.GetChild(0)->GetChild(0)->gameObject().name(), "C");
}

TEST(ReadLimits, TheDepthScanCountsOnlyBracketsOutsideStrings) {
    struct Case {
        std::string text;
        int maxDepth;
        bool refused;
    };
    const Case cases[] = {
        {R"({"a": [[1]]})", 3, false},
        {R"({"a": [[[1]]]})", 3, true},
        {R"({"a": "[[[[[[[[["})", 1, false},
        {R"({"a": "\"[[[[", "b": 1})", 1, false},           // an escaped quote does not end the string
        {R"({"a": "\\", "b": [[1]]})", 2, true},           // an escaped backslash does
        {R"([1, 2] [3] [4])", 1, false},                   // depth, not count
        {"[[[[", 3, true},                                  // unclosed: refused before the parser sees it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckJsonText(c.text, 1000, c.maxDepth).has_value(), c.refused) << c.text;
    }
}

TEST(ReadLimits, AFileOverTheCapIsRefusedBeforeItIsRead) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("hallpass-limits-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "pad.json") << R"({"name": "pad", "objects": [], "x": ")" << std::string(5000, 'x') << "\"}";
    const auto oldRoot = Assets::Root();
    Assets::SetRoot(dir);
    ReadLimits small;
    small.sceneBytes = 4096;
    {
        LimitsScope scope(small);
        World world;
        const auto error = SceneManager::LoadSceneFromFile("scenes/pad.json");
        ASSERT_TRUE(error.has_value());
        const std::string size = std::to_string(std::filesystem::file_size(dir / "scenes" / "pad.json"));
        EXPECT_NE(error->find("pad.json is " + size + " bytes; at most 4096 bytes is read"), std::string::npos) << *error;
    }
    {
        World world;  // the default cap takes it; the file itself is fine
        const auto error = SceneManager::LoadSceneFromFile("scenes/pad.json");
        EXPECT_TRUE(error.has_value());
        EXPECT_NE(error->find("unknown key 'x'"), std::string::npos) << error.value_or("");
    }
    Assets::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

}  // namespace
