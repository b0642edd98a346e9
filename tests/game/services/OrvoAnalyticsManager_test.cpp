// The analytics manager: its checks in order, the SDK start, the frame-rate report.
#include "game/services/OrvoAnalyticsManager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/services/OrvoAnalyticsServerController.h"
#include "packages/analytics_sdk/analytics.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/services/services_probe.h"

namespace {

using analytics_sdk::Analytics;

// Creates one active manager in a world that has not run a frame. The manager's start, which sends
// the launch events, therefore happens in the first frame a test runs, and tests that count events
// clear the probe after that frame.
class AnalyticsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        services_test::ServicesProbe::NewProcess();
        engine::Log::Clear();
        manager = world.CreateObject("OrvoAnalyticsManager")->AddComponent<OrvoAnalyticsManager>();
        // Drops anything recorded while the manager was created, so a test sees only what it
        // causes.
        probe.Clear();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        services_test::ServicesProbe::NewProcess();
    }
    // Picks the manager's own lines out of the shared log. A line counts only if the prefix stands
    // at its very beginning, and the 39 characters cut off are exactly the length of that prefix,
    // so a change to the prefix has to change both.
    static std::vector<std::string> ManagerLines() {
        std::vector<std::string> out;
        for (const auto& l : engine::Log::Lines())
            if (l.text.rfind("OrvoLogsManager: OrvoAnalyticsManager: ", 0) == 0) out.push_back(l.text.substr(39));
        return out;
    }

    game_test::TempStore store;
    engine::World world;
    OrvoAnalyticsManager* manager = nullptr;
    services_test::ServicesProbe probe;
};

TEST_F(AnalyticsManagerTest, EachCheckStopsAnEventInItsOrderWithItsOwnLine) {
    auto* early = world.CreateObject("Early");
    // Deactivated before the component is added, so the component's creation step has not run when
    // the event is logged.
    early->SetActive(false);
    auto* notAwake = early->AddComponent<OrvoAnalyticsManager>();

    // Each of the first three rows breaks a single condition: creation, the enable switch, or the
    // id. The one line it expects therefore belongs to that check. The last two rows differ only
    // in debug, which adds a line but does not affect whether the event is sent.
    struct Case {
        const char* what;
        OrvoAnalyticsManager* target;
        bool enabled, debug;
        std::string id;
        std::vector<std::string> lines;
        bool sent;
    } cases[] = {
        {"used before its creation step", notAwake, true, true, "ID", {"LOAD SPLASH SCREEN ANALYTICS NOT WORKING..."}, false},
        {"off, debug on: only the enable check speaks", manager, false, true, "ID", {"Analytics are disabled From Server"}, false},
        {"on without an id", manager, true, false, "", {"Flurry Id empty"}, false},
        {"on with debug", manager, true, true, "ID", {"OrvoAnalytics EVENT: shop_open"}, true},
        {"on, quiet", manager, true, false, "ID", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        probe.Clear();
        // All the fields are written anew for each row, so no row depends on what the one before
        // it left in the manager.
        c.target->_AnalyticsEnabled = c.enabled;
        c.target->_DebugMode = c.debug;
        c.target->_adAnalyticsIDS = {c.id, ""};
        c.target->LogEvent(OrvoAnalyticsEvent::ShopOpen);
        EXPECT_EQ(ManagerLines(), c.lines);
        EXPECT_EQ(probe.Events(), c.sent ? std::vector<std::string>{"shop_open"} : std::vector<std::string>{});
    }
    EXPECT_FALSE(Analytics::IsStarted());  // events alone never start the SDK
}

TEST_F(AnalyticsManagerTest, TheConfigurationStartsTheSdkOnlyWithAnId) {
    manager->_AnalyticsEnabled = true;
    manager->_DebugMode = true;
    auto& server = OrvoAnalyticsServerController::Instance();
    // The argument is the JSON text itself, not a path. An empty id leaves the SDK stopped even
    // though analytics are enabled.
    server.populateOrvoAnalyticsParamsFromFile(R"({"AnalyticsEnabled": true, "AnalyticsIDs": {"FlurryID": ""}})", *manager);
    EXPECT_FALSE(Analytics::IsStarted());
    EXPECT_EQ(ManagerLines().back(), "Flurry Id empty");

    server.populateOrvoAnalyticsParamsFromFile(R"({"AnalyticsEnabled": true, "DebugMode": true, "AnalyticsIDs": {"FlurryID": "APP-7"}})",
                                               *manager);
    EXPECT_TRUE(Analytics::IsStarted());
    EXPECT_EQ(Analytics::ApplicationId(), "APP-7");

    // A disabled manager hears no notification.
    manager->SetEnabled(false);
    EXPECT_EQ(OrvoAnalyticsServerController::onPopulateOrvoAdsParmsCallback::Count(), 0u);
}

TEST_F(AnalyticsManagerTest, TheFrameRateIsAveragedOverTenSecondsOfGameTime) {
    services_test::SwitchAnalyticsOn(*manager, true);
    world.Frame();  // its start: the configuration and the launch events
    probe.Clear();
    manager->LogFPSEvent();
    EXPECT_TRUE(manager->isCalculatingDeltaTime);
    // Paused: game time stands still, so the measurement waits.
    engine::Time::SetTimeScale(0);
    // 1200 frames of 1/30 s would be forty seconds, four times the measuring window, yet at time
    // scale 0 none of it may count.
    world.RunFrames(1200, 1.0f / 30);
    EXPECT_TRUE(probe.Events().empty());
    engine::Time::SetTimeScale(1);
    // 299 frames are about 9.97 s, just short of the window, and the two after them make 10.03 s.
    // Stopping a frame on either side of 300 keeps float rounding out of the result.
    world.RunFrames(299, 1.0f / 30);
    EXPECT_TRUE(probe.Events().empty());
    world.RunFrames(2, 1.0f / 30);
    EXPECT_EQ(probe.Events(), std::vector<std::string>{"FPS_30"});
    EXPECT_FALSE(manager->isCalculatingDeltaTime);
    // The field ends up holding the mean frame time; its inverse, 30 per second, is what the event
    // name reports.
    EXPECT_NEAR(manager->deltaTime, 1.0f / 30, 1e-5f);
}

TEST_F(AnalyticsManagerTest, AnAverageOfZeroReportsNothing) {
    services_test::SwitchAnalyticsOn(*manager, true);
    world.Frame();  // its start: the configuration and the launch events
    probe.Clear();
    manager->LogFPSEvent();
    manager->isCalculatingDeltaTime = false;  // the averaging stops before its first step
    // 700 frames of 1/60 s are about 11.7 s, so the ten-second window has surely ended. The
    // average is still 0, and since the rate is its inverse, an error line takes the place of an
    // event.
    world.RunFrames(700);
    EXPECT_EQ(manager->deltaTime, 0);
    EXPECT_TRUE(probe.Events().empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "FPS not measured: no frame time was averaged"));
}

// Ties round to the even number: 58.5 gives 58 and 0.5 gives 0, where rounding halves up would
// give 59 and 1. The values 59.5 and 1.5 go up because 60 and 2 are even; 60.4 and 29.9 are no
// ties and go to the nearest.
TEST(AnalyticsFrameRateName, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double fps;
        const char* name;
    } cases[] = {{59.5, "FPS_60"}, {58.5, "FPS_58"}, {60.4, "FPS_60"}, {0.5, "FPS_0"}, {1.5, "FPS_2"}, {29.9, "FPS_30"}};
    for (const Case& c : cases) EXPECT_EQ(OrvoAnalyticsManager::FrameRateEventName(c.fps), c.name) << c.fps;
}

}  // namespace
