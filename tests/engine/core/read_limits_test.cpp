// Outside files that are too large or too deeply nested are refused with a clear error before any
// parsing, and deep but allowed hierarchies load without recursion, in file order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/read_limits.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/platform/app_info.h"
#include "engine/platform/settings_file.h"
#include "engine/platform/texture.h"

using namespace engine;

namespace {

// A chain of `depth` objects, each the only child of the one before.
std::string NestedScene(int depth) {
    std::string text = R"({"name": "deep", "objects": [)";
    // Each object adds two nesting levels, its own brace and its children list, on top of two for
    // the outer object and its list. A depth of N therefore gives 2N + 2 levels, so 120 objects
    // make 242.
    for (int i = 0; i < depth; ++i) text += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Missing parent folders are created first because opening an ofstream does not make them. Binary
// mode keeps the size on disk equal to text.size(), which matters where byte caps are tested. The
// temporary stream closes at the end of its statement, so the file is complete on return.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Points the assets folder somewhere else, app.json read from there, for one scope.
class ScopedAssets {
public:
    // old_ is read in the initializer list, before SetRoot replaces the root. The reload has to
    // follow SetRoot, or it would read app.json from the previous folder.
    explicit ScopedAssets(std::filesystem::path root) : old_(Assets::Root()) {
        Assets::SetRoot(std::move(root));
        AppInfo::Reload();
    }
    ~ScopedAssets() {
        // Same order as in the constructor: the root goes back first, then app.json is read again
        // from it, so settings taken from the temporary folder do not outlive the scope.
        Assets::SetRoot(old_);
        AppInfo::Reload();
    }

private:
    std::filesystem::path old_;
};

// Applies one set of limits for a scope and puts the former set back at its end, also when a
// failed ASSERT returns early. old_ is held by value, so the Set in the constructor cannot change
// what is restored.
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
    // 4u << 20 is 4,194,304 bytes. The 100,000-object scene is about 3.4 million bytes and stays
    // under it, so only its depth can refuse it. The padded scene has 5,242,880 spaces and is
    // refused for size.
    limits.sceneBytes = 4u << 20;
    LimitsScope scope(limits);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        auto error = SceneManager::LoadSceneFromText(c.text, "deep.json");
        ASSERT_TRUE(error.has_value());
        // rfind with position 0 can only match at the very start, so this is a "starts with" test
        // and the message may go on after the expected part.
        EXPECT_EQ(error->rfind(c.message, 0), 0u) << *error;
        EXPECT_EQ(world.liveObjectCount(), 0u);
    }
}

TEST(ReadLimits, DeepAllowedHierarchiesLoadInOrderAndErrorsNameTheWholePath) {
    World world;
    // 120 objects make 242 levels, just under the 256 named in the refusals above. The loader
    // returns an error text or nothing, so an empty optional means success.
    ASSERT_FALSE(SceneManager::LoadSceneFromText(NestedScene(120), "deep.json").has_value());
    EXPECT_EQ(world.liveObjectCount(), 120u);
    Transform* t = &world.activeScene().roots.at(0)->transform();
    // t already stands on n0, so the walk starts at 1 and ends on n119, the innermost object,
    // whose children list is empty.
    for (int i = 1; i < 120; ++i) {
        // ASSERT rather than EXPECT, because the next line takes child 0 and needs it to exist.
        ASSERT_EQ(t->childCount(), 1) << "level " << i;
        t = t->GetChild(0);
        EXPECT_EQ(t->gameObject().name(), "n" + std::to_string(i));
    }
    EXPECT_EQ(t->childCount(), 0);

    // Siblings keep file order however the hierarchy is walked, and a fault deep down is named
    // by its full path.
    World other;
    // A, B, C and D are valid and only E is at fault. The path holds the ancestors of E and not B
    // or C, although those come earlier in the file.
    const auto error = SceneManager::LoadSceneFromText(R"({"objects": [{"name": "A", "children": [
        {"name": "B", "children": [{"name": "C"}]}, {"name": "D", "children": [{"name": "E", "colour": 1}]}]}]})",
                                                       "order.json");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "order.json: object 'A/D/E': unknown key 'colour'");
    // The static loader takes no World argument. The checks below find the objects in the World
    // made last, although two earlier ones are still alive.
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
    // Braces and brackets both count, and the limit itself is allowed: one brace with two brackets
    // inside reaches 3 and passes a limit of 3, while a third bracket makes 4 and is refused.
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
        // The cap of 1000 bytes is far above each text, so only depth can refuse. The three lists
        // in a row are not one valid JSON document and still pass: this check leaves syntax to the
        // parser.
        EXPECT_EQ(CheckJsonText(c.text, 1000, c.maxDepth).has_value(), c.refused) << c.text;
    }
}

TEST(ReadLimits, AFileOverTheCapIsRefusedBeforeItIsRead) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("hallpass-limits-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // 5,039 bytes of well-formed JSON with a key that scenes do not know. The two loads below can
    // so be told apart by their error: the size when the cap stops it, the key when it gets
    // through.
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
        // The complaint about the key shows that the file was read and parsed, so the earlier
        // refusal came from the cap alone.
        EXPECT_NE(error->find("unknown key 'x'"), std::string::npos) << error.value_or("");
    }
    Assets::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

}  // namespace

// The read limits are a setting of app.json: each reader keeps to them, a bad entry changes none of
// them, and a reload of a file without them goes back to the built-in ones.
TEST(ReadLimits, TheLimitsComeFromAppJsonAndEveryReaderKeepsToThem) {
    // A default-constructed ReadLimits holds the built-in values, kept here to compare with after
    // each reload.
    const engine::ReadLimits builtIn;
    const std::filesystem::path assets =
        std::filesystem::path(::testing::TempDir()) / ("hallpass-app-limits-" + std::to_string(::getpid()));
    std::filesystem::remove_all(assets);
    // The four byte caps all differ, so a reader that used the wrong one, or an entry stored in
    // the wrong field, would show.
    WriteFile(assets / "app.json",
              R"({"identifier": "com.x.y", "readLimits": {"sceneBytes": 400, "scriptBytes": 200, "documentBytes": 300,)"
              R"( "pictureBytes": 100, "jsonDepth": 4}})");
    engine::Log::Clear();
    {
        ScopedAssets scoped(assets);
        const engine::ReadLimits& now = engine::ReadLimits::Current();
        EXPECT_EQ(now.sceneBytes, 400u);
        EXPECT_EQ(now.scriptBytes, 200u);
        EXPECT_EQ(now.documentBytes, 300u);
        EXPECT_EQ(now.pictureBytes, 100u);
        EXPECT_EQ(now.jsonDepth, 4);
        EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "AppInfo"));

        engine::World world;
        struct Case {
            const char* what;
            std::function<std::optional<std::string>()> read;  // the error, if refused
            std::string message;
        };
        // With the two braces this makes a settings file of 352 bytes: over the document cap of
        // 300 but under the scene cap of 400, so its refusal proves which cap was applied.
        const std::string pad(350, ' ');
        // 15 bytes of JSON and 450 spaces make 465, over the cap of 400. Trailing blanks count
        // like other bytes.
        WriteFile(assets / "scenes" / "big.json", R"({"objects": []})" + std::string(450, ' '));
        // Three braces and three lists nest to 6 levels against a limit of 4. The text is well
        // under 400 bytes, so size plays no part. The scene in fits.json reaches only 3.
        WriteFile(assets / "scenes" / "deep.json", R"({"objects": [{"name": "a", "children": [{"name": "b", "children": []}]}]})");
        WriteFile(assets / "scenes" / "fits.json", R"({"objects": [{"name": "a"}]})");
        WriteFile(assets / "big_settings.json", "{}" + pad);
        WriteFile(assets / "settings.json", R"({"a": "b"})");
        // Open gives no reason to its caller, so the reason is taken from the last log line. The
        // log is cleared first so that this line can only come from this call.
        auto settings = [](const char* file) -> std::optional<std::string> {
            engine::Log::Clear();
            if (engine::SettingsFile::Open("Owner", file)) return std::nullopt;
            return engine::Log::Lines().empty() ? std::string("refused without a line") : engine::Log::Lines().back().text;
        };
        // 101 bytes is one over the cap. LoadImage reports through the string it is given, and the
        // message tells a refusal for size from any other failure.
        auto picture = [](size_t bytes) -> std::optional<std::string> {
            std::string error;
            engine::Texture texture(1, 1);
            const std::vector<uint8_t> data(bytes, 0x89);
            if (texture.LoadImage(data, &error)) return std::nullopt;
            return error;
        };
        // An empty message marks a read that must succeed.
        const Case cases[] = {
            {"a scene over the cap", [] { return engine::SceneManager::LoadSceneFromFile("scenes/big.json"); },
             "at most 400 bytes is read"},
            {"a scene nested deeper", [] { return engine::SceneManager::LoadSceneFromFile("scenes/deep.json"); },
             "deeper than 4 levels"},
            {"a scene within both", [] { return engine::SceneManager::LoadSceneFromFile("scenes/fits.json"); }, ""},
            {"a settings document over the cap", [&] { return settings("big_settings.json"); }, "at most 300 bytes is read"},
            {"a settings document within it", [&] { return settings("settings.json"); }, ""},
            {"a picture over the cap", [&] { return picture(101); }, "at most 100 bytes is read"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const auto error = c.read();
            if (c.message.empty()) {
                // The streamed part is evaluated only when the check fails, which is when error
                // holds a text, so an empty optional is not dereferenced.
                EXPECT_FALSE(error) << *error;
            } else {
                ASSERT_TRUE(error);
                EXPECT_NE(error->find(c.message), std::string::npos) << *error;
            }
        }
    }
    // Back on the shipped app.json (no limits in it): the built-in limits again.
    EXPECT_EQ(engine::ReadLimits::Current().sceneBytes, builtIn.sceneBytes);
    // Leaving the block ran the ScopedAssets destructor, which restored the root and reloaded
    // app.json.
    EXPECT_EQ(engine::ReadLimits::Current().jsonDepth, builtIn.jsonDepth);

    // A misspelt entry: one error line, and none of the limits changes.
    WriteFile(assets / "app.json", R"({"readLimits": {"sceneBytes": 400, "pictureByte": 100}})");
    engine::Log::Clear();
    {
        ScopedAssets scoped(assets);
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "\"readLimits\" must be"));
        // The valid entry of 400 stands before the misspelt one. Seeing the built-in value here
        // shows that entries are not applied one by one.
        EXPECT_EQ(engine::ReadLimits::Current().sceneBytes, builtIn.sceneBytes);
    }
    std::filesystem::remove_all(assets);
}
