/*
 * Sets the explicit folder and the two environment variables to paths under a temporary folder and
 * checks which data folder comes out: the one set, then an absolute XDG_DATA_HOME, then HOME, and
 * last a folder in the working directory. The variables are overridden by scoped guards. Since the
 * choice is process-wide state, both tests end with a Reset once the guards have restored the
 * environment.
 */
#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "temp_folder.h"

namespace {

namespace DataFolder = engine::DataFolder;
namespace fs = std::filesystem;

// Overrides one variable for a scope and then restores it, keeping unset apart from set-but-empty.
// The name is held as a bare pointer, so it must outlive the guard, as the literals below do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied at once, since the setenv below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, ChoosesTheFolderInOrderAndCreatesIt) {
    platform_test::TempFolder tmp;
    const std::string xdg = (tmp / "xdg").string();
    const std::string home = (tmp / "home").string();
    struct Case {
        const char* what;
        std::optional<std::string> set, xdg, home;
        fs::path expected;
    };
    const Case cases[] = {
        {"--data-dir wins", (tmp / "given" / "deep").string(), xdg, home, tmp / "given" / "deep"},
        {"XDG_DATA_HOME", std::nullopt, xdg, home, tmp / "xdg" / "hallpass"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, std::string("rel"), home,
         tmp / "home" / ".local" / "share" / "hallpass"},
        {"empty XDG_DATA_HOME is ignored", std::nullopt, std::string(""), home,
         tmp / "home" / ".local" / "share" / "hallpass"},
        {"home fallback", std::nullopt, std::nullopt, home, tmp / "home" / ".local" / "share" / "hallpass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv e1("XDG_DATA_HOME", c.xdg), e2("HOME", c.home);
        // Only growth is checked, so the count left by earlier cases does not matter.
        const auto before = DataFolder::Generation();
        if (c.set) DataFolder::Set(*c.set); else DataFolder::Reset();
        EXPECT_GT(DataFolder::Generation(), before);
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    DataFolder::Reset();
}

TEST(DataFolderTest, WithoutAnyHomeTheWorkingFolderIsUsedAndSaidSo) {
    platform_test::TempFolder tmp;
    const fs::path oldCwd = fs::current_path();
    fs::current_path(tmp.Path());
    {
        ScopedEnv e1("XDG_DATA_HOME", std::nullopt), e2("HOME", std::nullopt);
        DataFolder::Reset();
        engine::Log::Clear();
        // Read back after the change of directory, so a temporary path that runs through a symlink
        // still compares equal.
        const fs::path expected = fs::current_path() / ".hallpass-data";
        EXPECT_TRUE(DataFolder::UsesFallback());
        EXPECT_EQ(DataFolder::Locate(), expected);
        EXPECT_FALSE(fs::exists(expected)) << "Locate only looks";
        EXPECT_EQ(DataFolder::Path(), expected);
        bool warned = false;
        for (const auto& l : engine::Log::Lines()) {
            warned = warned || (l.level == engine::LogLevel::Warning && l.text.find(expected.string()) != std::string::npos &&
                                l.text.find("--data-dir") != std::string::npos);
        }
        EXPECT_TRUE(warned) << "the fallback folder and the remedy are named";
        DataFolder::Set(tmp / "given");
        EXPECT_FALSE(DataFolder::UsesFallback());
    }
    fs::current_path(oldCwd);
    DataFolder::Reset();
}

}  // namespace
