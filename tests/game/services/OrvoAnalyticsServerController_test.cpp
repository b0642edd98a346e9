// The analytics configuration: download, apply and fallback against the real loopback server, one
// case per row of what a server can answer, with the exact lines each one prints.
#include "game/services/OrvoAnalyticsServerController.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/web_request.h"
#include "game/services/OrvoAllPluginsDonotDestroy.h"
#include "game/services/OrvoAnalyticsManager.h"
#include "game/services/OrvoUtils.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/services/loopback_services.h"
#include "tests/game/services/services_probe.h"

namespace {

using engine::LogLevel;
using Controller = OrvoAnalyticsServerController;
// The path is used three ways: as the key the server's rules are set under, as the target of the
// redirect case, which therefore points back at itself, and as the start of the request text
// checked at the end of the first test.
constexpr const char* kDocument = "/OrvoAnalytics/com.hallpass.game.json";

// The defaults equal what SceneSettings leaves behind, so an empty {} in a test reads as "nothing
// changed and nobody was notified".
struct Expected {
    bool enabled = false;
    bool debug = false;
    std::string appId = "SCENE-ID";
    bool notified = false;
};

class ConfigurationTest : public ::testing::Test {
protected:
    // The services member is built before SetUp runs, so TAVO_DOT_COM already leads to the
    // loopback server when the root takes it as its choice.
    void SetUp() override {
        services_test::ServicesProbe::NewProcess();
        engine::Log::Clear();
        root = world.CreateObject("OrvoAllPluginsDonotDestroy")->AddComponent<OrvoAllPluginsDonotDestroy>();
        root->_domianNameURL = DomainName::TAVO_DOT_COM;
        manager = world.CreateObject("OrvoAnalyticsManager")->AddComponent<OrvoAnalyticsManager>();
        SceneSettings();
        // The subscription is keyed by this fixture and its lambda writes to a member, so TearDown
        // has to remove it before the fixture is destroyed.
        Controller::onPopulateOrvoAdsParmsCallback::Subscribe(this, [this] { ++notified; });
    }
    void TearDown() override {
        Controller::onPopulateOrvoAdsParmsCallback::Unsubscribe(this);
        services_test::ServicesProbe::NewProcess();
    }
    // What the scene set, so "unchanged" can be seen.
    void SceneSettings() {
        // The values differ from both the server's and the built-in document's id, and the counter
        // returns to 0. The table test calls this again before each row; otherwise a row expecting
        // no change would see what the row before it applied.
        manager->_AnalyticsEnabled = false;
        manager->_DebugMode = false;
        manager->_adAnalyticsIDS = {"SCENE-ID", "SCENE-PUSH"};
        notified = 0;
    }
    void ExpectState(const Expected& e) {
        EXPECT_EQ(manager->_AnalyticsEnabled, e.enabled);
        EXPECT_EQ(manager->_DebugMode, e.debug);
        EXPECT_EQ(manager->_adAnalyticsIDS._AnalyticsAppID, e.appId);
        // The count must be exactly 1, so a download that notified twice, for example once for the
        // server and once for the fallback, would fail here.
        EXPECT_EQ(notified, e.notified ? 1 : 0);
    }
    // Each listed line must appear exactly once with the same level and the full text. Lines that
    // are not listed are ignored and the order is not compared, so a row names just the lines that
    // matter to it.
    static void ExpectLines(const std::vector<std::pair<LogLevel, std::string>>& lines) {
        for (const auto& [level, text] : lines) {
            size_t n = 0;
            // The comparison yields a bool that is added as 0 or 1, so n ends as the number of
            // matching lines.
            for (const auto& l : engine::Log::Lines()) n += l.level == level && l.text == text;
            EXPECT_EQ(n, 1u) << "line \"" << text << "\" at level " << engine::Log::LevelName(level);
        }
    }

    // Members are destroyed in reverse order: the world and its objects go first, then the
    // loopback server, then the temporary store. Keep the world below the services so that no
    // component outlives the server it talks to.
    game_test::TempStore store;
    services_test::LoopbackServices services;
    engine::World world;
    OrvoAllPluginsDonotDestroy* root = nullptr;
    OrvoAnalyticsManager* manager = nullptr;
    int notified = 0;
};

// This id comes from the built-in document. Seeing it in the manager is the proof that a failed
// download fell back to that document.
const std::string kBuiltIn = "HALLPASS-BUILTIN-ANALYTICS";
const std::string kBuiltInLine = "OrvoLogsManager: OrvoAnalyticsManager: Analytics are enabled From Server Side";

TEST_F(ConfigurationTest, EveryServerAnswerEndsInItsConfigurationAndItsLines) {
    // With a cap of 65536 bytes, the 70000 blanks of the "over the cap" row are enough to exceed
    // it, while the 20000 of the "cut mid-body" row stay below, so that row fails because of the
    // cut and not because of its size.
    engine::WebRequests::SetBodyCap(64 * 1024);
    // A row pairs what the server is told to answer with the state and the log lines that must
    // follow; the label is shown with a failure.
    struct Case {
        const char* what;
        tools::ServicesRule rule;
        Expected expected;
        std::vector<std::pair<LogLevel, std::string>> lines;
    };
    // All three values differ from the scene's (false, false, "SCENE-ID"), so a field that was not
    // applied shows up.
    const std::string ok = R"({"AnalyticsEnabled": true, "DebugMode": true, "AnalyticsIDs": {"FlurryID": "SERVER-ID"}})";
    const std::string notFound = "OrvoLogsManager: OrvoAnalyticsServerController: Package Name: com.hallpass.game.json not Found On Server";
    const std::string format = "Error in json response format";
    // The rows fall into three groups. When no usable answer arrives (error status, cut, oversized
    // or looping), the built-in document is applied and subscribers are notified. When the body is
    // not a JSON object, or the switch is off, absent or not a boolean, the scene's values stay
    // and nobody is notified. When the switch is true but the ids are absent or mistyped,
    // analytics go on with the scene's id; an empty ids object instead clears the id to "".
    const Case cases[] = {
        {"a good document", tools::ServicesRule().WithBody(ok), {true, true, "SERVER-ID", true},
         {{LogLevel::Info, "OrvoLogsManager: GameObject: AllJsonData: " + ok}, {LogLevel::Info, kBuiltInLine}}},
        {"404", tools::ServicesRule().WithStatus(404), {true, false, kBuiltIn, true},
         {{LogLevel::Error, "OrvoLogsManager: GameObject: HTTP/1.1 404 Not Found"}, {LogLevel::Error, notFound}}},
        {"500", tools::ServicesRule().WithStatus(500), {true, false, kBuiltIn, true},
         {{LogLevel::Error, "OrvoLogsManager: GameObject: HTTP/1.1 500 Internal Server Error"}, {LogLevel::Error, notFound}}},
        {"cut mid-body", tools::ServicesRule().WithBody(std::string(20000, ' ') + ok).Cut(), {true, false, kBuiltIn, true},
         {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: Failed to receive data"}}},
        {"over the cap", tools::ServicesRule().WithBody(std::string(70000, ' ') + ok), {true, false, kBuiltIn, true},
         {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: Response body exceeds the size limit of 65536 bytes"}}},
        {"a redirect loop", tools::ServicesRule().RedirectTo(kDocument), {true, false, kBuiltIn, true},
         {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: Redirect limit exceeded"}}},
        {"not JSON", tools::ServicesRule().WithBody("<html>busy</html>"), {},
         {{LogLevel::Info, "OrvoLogsManager: GameObject: AllJsonData: <html>busy</html>"},
          {LogLevel::Error, "OrvoLogsManager: GameObject: " + format}}},
        {"a list, not an object", tools::ServicesRule().WithBody("[true]"), {},
         {{LogLevel::Error, "OrvoLogsManager: GameObject: " + format}}},
        {"analytics off", tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": false, "AnalyticsIDs": {"FlurryID": "X"}})"), {},
         {{LogLevel::Info, "OrvoLogsManager: OrvoAnalyticsManager: Analytics are Disabled From Server Side"}}},
        {"no switch at all", tools::ServicesRule().WithBody(R"({"DebugMode": true})"), {},
         {{LogLevel::Info, "OrvoLogsManager: OrvoAnalyticsManager: Analytics are Disabled From Server Side"}}},
        {"\"yes\"", tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": "yes"})"), {},
         {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: \"AnalyticsEnabled\" is \"yes\", not true or false; analytics stay as they were"}}},
        {"1", tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": 1})"), {},
         {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: \"AnalyticsEnabled\" is 1, not true or false; analytics stay as they were"}}},
        {"null", tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": null})"), {},
         {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: \"AnalyticsEnabled\" is null, not true or false; analytics stay as they were"}}},
        {"no ids", tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": true})"), {true, false, "SCENE-ID", true},
         {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: " + format}}},
        {"ids of the wrong type", tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": true, "AnalyticsIDs": "SERVER-ID"})"),
         {true, false, "SCENE-ID", true}, {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: " + format}}},
        {"an id of the wrong type", tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": true, "AnalyticsIDs": {"FlurryID": 7}})"),
         {true, false, "SCENE-ID", true}, {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: " + format}}},
        {"empty ids", tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": true, "AnalyticsIDs": {}})"), {true, false, "", true},
         {{LogLevel::Info, "OrvoLogsManager: OrvoAnalyticsManager: Flurry Id empty"}}},
        {"a debug switch of the wrong type", tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": true, "DebugMode": "on", "AnalyticsIDs": {"FlurryID": "S"}})"),
         {true, false, "S", true},
         {{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: \"DebugMode\" is \"on\", not true or false; the debug mode stays as it was"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // State and log are both reset before the download, so the counts below belong to this row
        // alone.
        SceneSettings();
        engine::Log::Clear();
        services.server.SetRule(kDocument, c.rule);
        // The results are checked straight after the call with no frame in between, so the
        // download must be finished and applied by the time it returns.
        Controller::Instance().DownloadAllJsonData(*manager);
        ExpectState(c.expected);
        ExpectLines(c.lines);
        // The document name is the identifier plus ".json", and it must hold after failed
        // downloads as well as good ones.
        EXPECT_EQ(Controller::Instance().packagesURL, "com.hallpass.game.json");
    }
    // The cap is a global setting, so it is raised to 8 MiB (8388608 bytes) again for whatever
    // runs next.
    engine::WebRequests::SetBodyCap(8u * 1024 * 1024);
    // Every download asked for the document with a fresh random query.
    const auto requests = services.server.Requests();
    // An assertion and not an expectation, because front() on an empty list is undefined.
    ASSERT_FALSE(requests.empty());
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // prefix test. The value after "?random=" differs from run to run and is left out of the
    // comparison.
    EXPECT_EQ(requests.front().rfind(std::string(kDocument) + "?random=", 0), 0u) << requests.front();
}

// A missing server choice is not treated like a failed download: the built-in document is not
// applied, so the scene's id stays and no notification goes out.
TEST_F(ConfigurationTest, NoServerChoiceMakesNoRequestAndChangesNothing) {
    root->_domianNameURL = DomainName::NONE;
    Controller::Instance().DownloadAllJsonData(*manager);
    ExpectState({});
    ExpectLines({{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: Dear Developer Select Domain Name"}});
    EXPECT_TRUE(services.server.Requests().empty());
    // A number outside the named choices gives an empty string, while the chosen domain gives the
    // loopback address that the fixture's services put in place.
    EXPECT_EQ(OrvoUtils::GetDomainStringFromEnum(static_cast<DomainName>(9)), "");
    EXPECT_EQ(OrvoUtils::GetDomainStringFromEnum(DomainName::TAVO_DOT_COM), services.server.BaseUrl());
}

// The late body would switch analytics off. Ending with analytics on and the built-in id therefore
// shows that the fallback was used and the late answer was not. The wait is real time, so this
// test takes about ten seconds.
TEST_F(ConfigurationTest, AServerThatAnswersAfterTwelveSecondsIsGivenUpAtTen) {
    services.server.SetRule(kDocument, tools::ServicesRule().WithBody(R"({"AnalyticsEnabled": false})").WithDelay(12));
    Controller::Instance().DownloadAllJsonData(*manager);
    ExpectState({true, false, kBuiltIn, true});
    // The fallback logs the whole built-in document. Its text is read from the same resource here,
    // so editing that resource does not break the test.
    ExpectLines({{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsServerController: Request timeout"},
                 {LogLevel::Info, "OrvoLogsManager: OrvoAnalyticsManager: jsonString: " +
                                      *engine::Assets::ReadText(engine::Assets::PathOf("resources/AnalyticsData.json"))}});
}

TEST_F(ConfigurationTest, TheBuiltInDocumentMissingOrBrokenIsReportedOrEmptiesTheConfiguration) {
    // The asset root is global. It is remembered here and put back before the last checks, so
    // later tests find the shipped resources again.
    const auto shipped = engine::Assets::Root();
    const auto assets = store.Path() / "assets";
    // The folder is made without the document in it, so the first read meets a missing file; the
    // same folder later receives the broken one.
    std::filesystem::create_directories(assets / "resources");
    engine::Assets::SetRoot(assets);
    manager->ReadJsonAdsDataFromFile();
    ExpectState({});
    ExpectLines({{LogLevel::Error, "OrvoLogsManager: OrvoAnalyticsManager: ReadJsonAdsDataFromFile() Analytics Json Data Not Found"}});

    // Both switches are turned on first, because a reset to false could not be seen if they were
    // false already.
    manager->_AnalyticsEnabled = true;
    manager->_DebugMode = true;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the manager reads the file.
    std::ofstream(assets / "resources/AnalyticsData.json") << "{broken";
    manager->ReadJsonAdsDataFromFile();
    engine::Assets::SetRoot(shipped);
    // A missing document leaves the settings alone, but an unreadable one resets them: both
    // switches go to false and both ids become empty. Neither case notifies subscribers.
    ExpectState({false, false, "", false});
    EXPECT_EQ(manager->_adAnalyticsIDS._OneSignalID, "");
}

}  // namespace
