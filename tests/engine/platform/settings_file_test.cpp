// Settings files of assets/: a good value replaces the built-in one, a bad one is one error line
// naming the file and the key while the built-in value stays, and an unusable file changes nothing.
#include "engine/platform/settings_file.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "temp_folder.h"

namespace {

// The member defaults are both what Read starts from and what a refused value has to leave behind.
// Each differs from the good value in the first test (7 against 50, 2 against 0), so a read that
// changes nothing cannot pass there.
struct Values {
    std::string text = "built-in";
    bool flag = false;
    size_t count = 7;
    float delay = 2;      // [0, 3600)
    double retry = 1;     // above 0
};

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assets root is shared by the whole program, so the old one is kept for TearDown to
        // put back. The log is emptied because the tests look for lines in it, or for their
        // absence.
        previous_ = engine::Assets::Root();
        engine::Assets::SetRoot(folder_.Path());
        engine::Log::Clear();
    }
    void TearDown() override { engine::Assets::SetRoot(previous_); }

    Values Read(const std::string& content) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Open reads the file.
        std::ofstream(folder_ / "pkg.json") << content;
        Values v;
        // When Open gives nothing back, no key is read and v keeps all its defaults.
        if (const auto file = engine::SettingsFile::Open("pkg", "pkg.json")) {
            file->Text("text", v.text);
            file->Flag("flag", v.flag);
            file->Count("count", v.count);
            // Both calls pass 0 as the lower bound, but the tests pin different edges: with an
            // upper bound, 0 is accepted and 3600 refused; without one, 0 itself is refused.
            file->Seconds("delay", v.delay, 0, 3600);
            file->Seconds("retry", v.retry, 0, std::nullopt);
        }
        return v;
    }

    // Lives until the fixture is destroyed, which is after TearDown, so the root has moved away
    // before the folder is deleted.
    platform_test::TempFolder folder_;
    std::filesystem::path previous_;
};

TEST_F(SettingsFileTest, GoodValuesReplaceTheBuiltInOnes) {
    const Values v = Read(R"({"text": "loopback", "flag": true, "count": 50, "delay": 0, "retry": 0.5})");
    EXPECT_EQ(v.text, "loopback");
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.count, 50u);
    EXPECT_EQ(v.delay, 0.0f);
    EXPECT_EQ(v.retry, 0.5);
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "pkg"));
}

TEST_F(SettingsFileTest, ABadValueIsOneLineAndKeepsItsBuiltInValue) {
    struct Case {
        const char* content;
        const char* line;
    } cases[] = {
        {R"({"text": 3})", "\"text\" must be a string; using the built-in value"},
        {R"({"flag": "yes"})", "\"flag\" must be true or false; using the built-in value"},
        {R"({"count": 0})", "\"count\" must be a whole number above 0"},
        {R"({"count": -2})", "\"count\" must be a whole number above 0"},
        {R"({"delay": 3600})", "\"delay\" must be a number of seconds from 0 to 3600"},
        {R"({"delay": -1})", "\"delay\" must be a number of seconds from 0 to 3600"},
        {R"({"retry": 0})", "\"retry\" must be a number of seconds above 0"},
        {R"({"retry": null})", "\"retry\" must be a number of seconds above 0"},
        {R"([1, 2])", "is not a JSON object; using the built-in settings"},
        {R"({"text": )", "is not a JSON object; using the built-in settings"},
    };
    for (const Case& c : cases) {
        // Without this, a line logged for an earlier case could satisfy the checks of a later one,
        // as several cases expect the same text.
        engine::Log::Clear();
        const Values v = Read(c.content);
        // Comparing with a fresh Values, not with literals, lets the defaults change without
        // touching this test.
        const Values builtIn;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, std::string("pkg: ") + (folder_ / "pkg.json").string()))
            << c.content;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, c.line)) << c.content;
        EXPECT_EQ(v.text, builtIn.text) << c.content;
        EXPECT_EQ(v.flag, builtIn.flag) << c.content;
        EXPECT_EQ(v.count, builtIn.count) << c.content;
        EXPECT_EQ(v.delay, builtIn.delay) << c.content;
        EXPECT_EQ(v.retry, builtIn.retry) << c.content;
    }
}

TEST_F(SettingsFileTest, AMissingFileIsOneLine) {
    EXPECT_FALSE(engine::SettingsFile::Open("pkg", "absent.json"));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "absent.json cannot be read; using the built-in settings"));
}

}  // namespace
