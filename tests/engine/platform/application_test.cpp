// Links, the native bridge, application information and text resources.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/platform/app_info.h"
#include "engine/platform/links.h"
#include "engine/platform/native_bridge.h"
#include "engine/platform/resources.h"
#include "temp_folder.h"

namespace {

using engine::AppInfo;
using engine::Log;
using engine::NativeBridge;
using engine::NativeValue;
namespace Links = engine::Links;
namespace fs = std::filesystem;

// Drives the platform layer through its static interfaces: opening links, calling native classes
// registered from C++, reading app.json and loading text resources. Tests that need files write
// them into a temporary folder and, for settings and resources, point the assets root there for
// their own duration. The logs, the class registry, the settings and PATH are shared by the whole
// process, so tests clear a log before the action they check and put back the state they changed.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read or run straight away.
    std::ofstream(p, std::ios::binary) << text;
}

// Points the assets folder somewhere else for one test.
class ScopedAssets {
public:
    // The old root is saved in the initializer, before SetRoot replaces it. Reload then makes
    // AppInfo read app.json from the new root, so the file has to be written before this object is
    // made.
    explicit ScopedAssets(fs::path root) : old_(engine::Assets::Root()) {
        engine::Assets::SetRoot(std::move(root));
        AppInfo::Reload();
    }
    // The root goes back first, so that the reload reads the original app.json. Declared after the
    // temporary folder, this object is destroyed before it.
    ~ScopedAssets() {
        engine::Assets::SetRoot(old_);
        AppInfo::Reload();
    }

private:
    // A copy, not a reference, so it still holds the old path once the root has changed.
    fs::path old_;
};

// A link needs an accepted scheme in any letter case, something after the scheme, and no blanks or
// control characters. Refused links are recorded too, so the log has one entry per call, in call
// order.
TEST(LinksTest, OnlyWebAndStoreLinksAreAcceptedAndEveryRequestIsRecorded) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.hallpass.game", true},
        {"http://example.com/", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"market://details?id=com.hallpass.game", true},
        {"itms-apps://itunes.apple.com/app/id123456", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://example.com/x", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"//example.com", false},
    };
    Links::ClearLog();
    Log::Clear();
    for (const Case& c : cases) EXPECT_EQ(Links::Open(c.url), c.accepted) << c.url;

    // An assert, since the loop below indexes the log by row and must not run past its end.
    ASSERT_EQ(Links::Log().size(), std::size(cases));
    int refused = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Links::Log()[i].url, cases[i].url);
        EXPECT_EQ(Links::Log()[i].accepted, cases[i].accepted) << cases[i].url;
        EXPECT_FALSE(Links::Log()[i].opened) << "the browser setting is off by default";
        // The bool counts as 0 or 1, so this adds up the refused rows, 10 of the 15 here, to
        // compare with the number of log lines.
        refused += !cases[i].accepted;
    }
    EXPECT_EQ(Log::Count("Links: refused"), static_cast<size_t>(refused));
    // This comes from the row with a line break before "rm": the break is written out as a
    // backslash and x0a, and the rest of the link follows it.
    EXPECT_TRUE(Log::Contains("\\x0arm"));  // control characters do not reach the log raw
}

// With the setting on, the link reaches xdg-open as one argument and no shell reads it: a fake
// xdg-open first on PATH records what it received. Each link carries a real shell command that
// makes a marker file (${IFS} is a shell's blank, so the link itself has none); the same text
// given to a shell, as a naive launcher would, does make the marker, so its absence means
// something.
TEST(LinksTest, AnAllowedLinkReachesTheBrowserAsOneUntouchedArgument) {
    platform_test::TempFolder bin;
    const fs::path record = bin / "received";
    // The script writes the argument count and the first argument to a .tmp file and then renames
    // it. The waiting side polls for the final name, so it never sees a half-written record.
    WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" + record.string() + ".tmp\"\nmv \"" +
                                    record.string() + ".tmp\" \"" + record.string() + "\"\n");
    // Without the execute bit the PATH search would pass over this script.
    chmod((bin / "xdg-open").c_str(), 0755);
    // Copied into a string because setenv below may invalidate the pointer getenv returned; an
    // unset PATH becomes an empty string.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old PATH stays behind the new folder, since the script needs mv and the payload needs
    // touch.
    setenv("PATH", (bin.Path().string() + ":" + oldPath).c_str(), 1);
    AppInfo::SetOpenLinksInBrowser(true);
    // The browser is started separately, so this polls for up to 1000 times 5 ms, about 5 seconds.
    // On a timeout it returns an empty string, which fails the comparison. It removes the record
    // so that the next wait cannot pick up an old one.
    auto waitForRecord = [&] {
        for (int i = 0; i < 1000 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(record);
        std::stringstream got;
        got << in.rdbuf();
        fs::remove(record);
        return got.str();
    };

    const std::string marker = (bin / "a-shell-ran").string();
    const std::string touch = "touch${IFS}" + marker;
    struct Case {
        const char* what;
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"a semicolon", "https://example.com/a;" + touch, true},
        {"command substitution", "https://example.com/$(" + touch + ")", true},
        {"back-quotes", "https://example.com/`" + touch + "`", true},
        {"and-then", "https://example.com/a&&" + touch, true},
        {"a pipe", "https://example.com/a|" + touch, true},
        {"a newline", "https://example.com/a\n" + touch, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Links::ClearLog();
        EXPECT_EQ(Links::Open(c.url), c.accepted);
        if (c.accepted) {
            // The leading 1 is the argument count: a link split at any character would give a
            // higher count or a shorter text.
            EXPECT_EQ(waitForRecord(), "1\n" + c.url);
            ASSERT_EQ(Links::Log().size(), 1u);
            EXPECT_TRUE(Links::Log()[0].opened);
        }
        // For accepted links this runs after the record has arrived, when the launch has already
        // taken place.
        EXPECT_FALSE(fs::exists(marker)) << "a shell read the link";

        // The control: through a shell, the same link does run the command.
        ASSERT_EQ(std::system(("xdg-open " + c.url + " >/dev/null 2>&1").c_str()) == -1, false);
        // std::system waits for the shell, so the marker exists by now if the command ran. The
        // and-then row also depends on the fake script ending with success.
        EXPECT_TRUE(fs::exists(marker)) << "the payload is not a real shell command";
        fs::remove(marker);
        // The control run called the fake xdg-open as well; its record would otherwise be taken
        // for the next link's.
        fs::remove(record);
    }

    Links::ClearLog();
    EXPECT_TRUE(Links::Open("market://details?id=x"));  // no store on the desktop: recorded only
    ASSERT_EQ(Links::Log().size(), 1u);
    EXPECT_FALSE(Links::Log()[0].opened);
    // Later tests share this environment, so both the path and the browser setting are put back.
    setenv("PATH", oldPath.c_str(), 1);
    AppInfo::SetOpenLinksInBrowser(false);
}

TEST(NativeBridgeTest, ClassesAnswerByFullNameAndMissingOnesAreLoggedNotFatal) {
    // Held through a shared_ptr inside std::any: copies of the state then share one Popup, so what
    // an operation pushes is visible to the test.
    struct Popup {
        std::vector<std::string> shown;
    };
    engine::NativeClass cls;
    cls.name = "com.example.velk.NativePopup";
    cls.staticFields["version"] = 3;
    // The return type is spelled out because the lambda would otherwise return a plain int. With
    // 21 as its argument it gives 42.
    cls.staticOperations["twice"] = [](const engine::NativeArgs& a) -> NativeValue {
        return std::get<int>(a.at(0)) * 2;
    };
    cls.construct = [](const engine::NativeArgs&) { return std::any(std::make_shared<Popup>()); };
    cls.operations["showAlertBox"] = [](engine::NativeObject& self, const engine::NativeArgs& a) -> NativeValue {
        // The any_cast must name exactly the type that construct stored, the shared_ptr and not
        // Popup itself, or it throws.
        auto popup = std::any_cast<std::shared_ptr<Popup>>(self.state);
        const auto& context = std::get<engine::NativeObjectPtr>(a.at(0));
        popup->shown.push_back(context->className + ": " + std::get<std::string>(a.at(1)));
        // An empty value still counts as an answer: the test expects the call to showAlertBox to
        // be true, while a missing operation gives false.
        return {};
    };
    cls.operations["count"] = [](engine::NativeObject& self, const engine::NativeArgs&) -> NativeValue {
        // Cast from size_t to int because the test asks for the value as an int.
        return static_cast<int>(std::any_cast<std::shared_ptr<Popup>>(self.state)->shown.size());
    };
    NativeBridge::Register(cls);

    // The native alert's steps: activity, its application context, a new popup, show.
    auto activity = engine::NativeAs<engine::NativeObjectPtr>(NativeBridge::GetStatic(NativeBridge::kPlayerClass, "currentActivity"));
    ASSERT_TRUE(activity);
    auto context = engine::NativeAs<engine::NativeObjectPtr>(NativeBridge::Call(activity, "getApplicationContext"));
    ASSERT_TRUE(context);
    auto popup = NativeBridge::Construct("com.example.velk.NativePopup");
    ASSERT_TRUE(popup);
    // The text is wrapped in std::string because the operation reads it with
    // std::get<std::string>, which accepts no other type.
    EXPECT_TRUE(NativeBridge::Call(popup, "showAlertBox", {context, std::string("Saved!")}));
    EXPECT_EQ(engine::NativeAs<int>(NativeBridge::Call(popup, "count")), 1);
    EXPECT_EQ(std::any_cast<std::shared_ptr<Popup>>(popup->state)->shown.front(),
              std::string(NativeBridge::kContextClass) + ": Saved!");
    EXPECT_EQ(engine::NativeAs<int>(NativeBridge::GetStatic(cls.name, "version")), 3);
    EXPECT_EQ(engine::NativeAs<int>(NativeBridge::CallStatic(cls.name, "twice", {21})), 42);

    struct Miss {
        const char* what;
        std::function<bool()> call;  // true when the call returned nothing
        const char* logged;
    };
    const Miss misses[] = {
        {"unknown class", [] { return !NativeBridge::Construct("com.example.Missing"); }, "no native class \"com.example.Missing\""},
        {"unknown operation", [&] { return !NativeBridge::Call(popup, "vanish"); }, "no operation \"vanish\""},
        {"unknown static", [&] { return !NativeBridge::CallStatic(cls.name, "thrice", {1}); }, "no static operation \"thrice\""},
        {"unknown field", [&] { return !NativeBridge::GetStatic(cls.name, "nope"); }, "no static field \"nope\""},
        {"no object", [] { return !NativeBridge::Call(nullptr, "showAlertBox"); }, "called on no object"},
        {"not constructible", [] { return !NativeBridge::Construct(NativeBridge::kPlayerClass); }, "cannot be constructed"},
    };
    for (const Miss& m : misses) {
        // Cleared for each row, so that an error logged by an earlier miss cannot satisfy this
        // one.
        Log::Clear();
        EXPECT_TRUE(m.call()) << m.what;
        EXPECT_TRUE(Log::Contains(engine::LogLevel::Error, m.logged)) << m.what;
    }
    // The registry outlives the test, so the class is taken out again, and HasClass confirms it.
    NativeBridge::Unregister(cls.name);
    EXPECT_FALSE(NativeBridge::HasClass(cls.name));
}

TEST(AppInfoTest, ReadsAppJsonAndFallsBackFieldByFieldWithAnErrorLine) {
    {
        SCOPED_TRACE("the shipped app.json");
        Log::Clear();
        // Reloads after the log was cleared, so that a complaint about the shipped file would show
        // up in the next check.
        AppInfo::Reload();
        EXPECT_FALSE(Log::Contains("AppInfo"));
        EXPECT_EQ(AppInfo::Identifier(), "com.hallpass.game");
        EXPECT_EQ(AppInfo::Platform(), engine::RuntimePlatform::Android);
        EXPECT_FALSE(AppInfo::OpenLinksInBrowser());
        EXPECT_FALSE(AppInfo::IsEditor());
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        EXPECT_EQ(AppInfo::ServicesHost("TAVO_DOT_COM").rfind("https://", 0), 0u);
        EXPECT_EQ(AppInfo::ServicesHost("TAVO_DOT_COM").back(), '/');
    }
    // Fallback is per field when the JSON parses: an unknown platform becomes Android while
    // "com.x.y" is kept. When the document itself is malformed every field falls back, even an
    // identifier that could be read.
    struct Case {
        const char* what;
        const char* json;  // null: no file
        const char* identifier;
        engine::RuntimePlatform platform;
        bool openLinks;
        const char* error;  // expected fragment of an error line, or "" for none
    };
    const Case cases[] = {
        {"complete", R"({"identifier":"com.x.y","version":"2.0","platform":"IPhonePlayer","openLinksInBrowser":true})",
         "com.x.y", engine::RuntimePlatform::IPhonePlayer, true, ""},
        {"malformed", R"({"identifier": "com.x.y",)", AppInfo::kDefaultIdentifier, engine::RuntimePlatform::Android,
         false, "is not a JSON object"},
        {"not an object", "[1,2]", AppInfo::kDefaultIdentifier, engine::RuntimePlatform::Android, false,
         "is not a JSON object"},
        {"unknown platform", R"({"identifier":"com.x.y","platform":"Windows"})", "com.x.y",
         engine::RuntimePlatform::Android, false, "\"platform\" must be"},
        {"wrong types", R"({"identifier":7,"openLinksInBrowser":"yes"})", AppInfo::kDefaultIdentifier,
         engine::RuntimePlatform::Android, false, "must be"},
        {"missing", nullptr, AppInfo::kDefaultIdentifier, engine::RuntimePlatform::Android, false, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform_test::TempFolder assets;
        if (c.json) WriteFile(assets / "app.json", c.json);
        Log::Clear();
        // Made last, because its constructor does the loading: the file must already be there, and
        // the log must be empty to catch only this row's errors.
        ScopedAssets scoped(assets.Path());
        EXPECT_EQ(AppInfo::Identifier(), c.identifier);
        EXPECT_EQ(AppInfo::Platform(), c.platform);
        EXPECT_EQ(AppInfo::OpenLinksInBrowser(), c.openLinks);
        // Tests the first character, which is the terminator for rows that expect no error.
        if (*c.error) {
            EXPECT_TRUE(Log::Contains(engine::LogLevel::Error, c.error)) << c.what;
            EXPECT_TRUE(Log::Contains((assets / "app.json").string()));
        } else {
            EXPECT_FALSE(Log::Contains("AppInfo"));
        }
    }
}

TEST(ResourcesTest, TextResourcesAreFoundByBareName) {
    // Runs before the assets root is switched, so it looks in the game's own resources.
    EXPECT_TRUE(engine::Resources::LoadText("AnalyticsData").has_value());  // shipped with the game

    platform_test::TempFolder assets;
    WriteFile(assets / "resources" / "Doc.json", R"({"a":1})");
    WriteFile(assets / "resources" / "Notes.txt", "plain");
    WriteFile(assets / "resources" / "Both.json", "json wins");
    WriteFile(assets / "resources" / "Both.txt", "txt loses");
    // Sits one level above the resources folder, so "../secret" names a real file and its refusal
    // is not just a missing one.
    WriteFile(assets / "secret.txt", "outside");
    fs::create_directories(assets / "resources" / "Folder");
    ScopedAssets scoped(assets.Path());

    struct Case {
        const char* name;
        std::optional<std::string> text;
        // A name that finds nothing, or finds a folder, is an ordinary miss without an error line;
        // an empty name or one that climbs out of the folder is logged as an error.
        bool errorLine;
    };
    const Case cases[] = {
        {"Doc", R"({"a":1})", false}, {"Notes", "plain", false}, {"Both", "json wins", false},
        {"Missing", std::nullopt, false}, {"Folder", std::nullopt, false}, {"../secret", std::nullopt, true},
        {"", std::nullopt, true},
    };
    for (const Case& c : cases) {
        Log::Clear();
        EXPECT_EQ(engine::Resources::LoadText(c.name), c.text) << c.name;
        // Compares in both directions, so rows marked false also prove that nothing was logged.
        EXPECT_EQ(Log::Contains(engine::LogLevel::Error, "Resources"), c.errorLine) << c.name;
    }
}

}  // namespace
