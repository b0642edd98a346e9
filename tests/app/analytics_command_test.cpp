// `hallpass analytics dump` over an outbox the real SDK wrote after talking to the real collector.
#include "app/analytics_command.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "packages/analytics_sdk/analytics.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/services/loopback_services.h"

namespace {

using analytics_sdk::Analytics;

// Runs the dump command over one store in three states: before anything was logged, after a
// session that leaves two events acknowledged and one waiting, and with the outbox file
// overwritten by text that is not JSON. The session goes through the SDK and a loopback collector,
// and has shut down before the second dump reads the folder. The first two dumps succeed with exit
// code 0; the broken file gives 1.
TEST(AnalyticsDump, ShowsWhatWaitsAndWhatTheCollectorAcknowledged) {
    game_test::TempStore store;
    std::ostringstream empty;
    EXPECT_EQ(RunAnalyticsCommand("dump", store.Path(), empty), 0);
    EXPECT_NE(empty.str().find("nothing was logged"), std::string::npos);
    {
        services_test::LoopbackServices services;
        Analytics::Abandon();
        engine::World world;
        Analytics::Builder().Build("APP");
        Analytics::LogEvent("GameLaunch_com.hallpass.game");
        Analytics::LogEvent("VersionNo_0.1.0");
        // The collector answers from another thread: wait on the wall clock, with room for a loaded machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Either condition ends the loop, so a collector that does not answer leads to the failed
        // assertion below instead of a hang.
        while (!Analytics::CurrentOutbox().pending.empty() && std::chrono::steady_clock::now() < deadline) {
            world.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(Analytics::CurrentOutbox().pending.empty());
        // The stop has to come before the third event is logged. With the collector still up, that
        // event could be acknowledged too, and the dump would no longer show 1 waiting and 2
        // acknowledged.
        services.server.Stop();
        Analytics::LogEvent("level_1_play");  // the collector is gone: this one waits
        world.Frame();
        Analytics::Shutdown();
    }
    std::ostringstream out;
    ASSERT_EQ(RunAnalyticsCommand("dump", store.Path(), out), 0);
    const std::string text = out.str();
    const size_t waiting = text.find("waiting for the collector: 1\n");
    const size_t acknowledged = text.find("acknowledged by the collector (newest kept): 2\n");
    ASSERT_NE(waiting, std::string::npos) << text;
    ASSERT_NE(acknowledged, std::string::npos) << text;
    const size_t play = text.find("\"level_1_play\"");
    const size_t launch = text.find("\"GameLaunch_com.hallpass.game\"");
    // Comparing positions ties an event to its section: it belongs to the heading it follows.
    EXPECT_TRUE(waiting < play && play < acknowledged) << text;
    EXPECT_TRUE(acknowledged < launch && launch < text.find("\"VersionNo_0.1.0\"")) << text;

    std::ofstream(store.Path() / "analytics_sdk/outbox.json") << "{broken";
    std::ostringstream bad;
    EXPECT_EQ(RunAnalyticsCommand("dump", store.Path(), bad), 1);
    EXPECT_NE(bad.str().find("is not an outbox: not JSON"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(store.Path() / "analytics_sdk/outbox.json"));  // a dump moves nothing
}

}  // namespace
