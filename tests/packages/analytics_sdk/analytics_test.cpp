// The analytics SDK: a crash-safe outbox in the data folder and batches to the real loopback
// collector that count every event once, through lost answers, a collector that is down and a
// killed process.
#include "packages/analytics_sdk/analytics.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/game/core/temp_store.h"
#include "tests/game/services/loopback_services.h"

namespace {

using analytics_sdk::Analytics;
namespace fs = std::filesystem;

// The SDK's state is static and outlives a test, so both SetUp and TearDown drop it, and the
// settings are put back afterwards. The collector is a real server on this machine, which is why
// waiting needs real time as well as frames.
class AnalyticsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Forgets the state in memory without writing it, as a killed process would. The next use
        // reads the outbox file again; the tests below rely on this to look at what is really on
        // disk.
        Analytics::Abandon();
        saved = Analytics::settings();
        // Short waits between retries let several failed uploads and a recovery fit within the
        // time RunUntil allows.
        Analytics::settings().firstRetrySeconds = 0.05;
        Analytics::settings().maxRetrySeconds = 0.2;
        services.Point();
        engine::Log::Clear();
    }
    void TearDown() override {
        Analytics::Abandon();
        Analytics::settings() = saved;
    }
    // Stands for the launch of the app. Events logged before it are only kept in the outbox;
    // uploads begin after it.
    static void Start() {
        Analytics::Builder().WithCrashReporting(true).WithLogEnabled(true).WithLogLevel(analytics_sdk::LogLevel::Verbose).Build("APP");
    }
    // Names run on from `from`: Log(30, 10) gives event_30 to event_39. Unbroken numbering lets
    // Expected show a lost, doubled or misplaced event with one comparison.
    static void Log(int from, int count) {
        for (int i = from; i < from + count; ++i) Analytics::LogEvent("event_" + std::to_string(i));
    }
    // Frames (with a little real time each, for the uploads) until `done`, at most ~10 s.
    bool RunUntil(const std::function<bool()>& done) {
        // 2000 rounds of 5 milliseconds make the 10 seconds. The condition is asked after a frame,
        // so at least one frame runs even if it already holds.
        for (int i = 0; i < 2000; ++i) {
            world->Frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    static std::vector<std::string> Expected(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back("event_" + std::to_string(i));
        return out;
    }
    std::vector<std::string> Collected() { return services.server.collector().Names(); }

    game_test::TempStore store;
    services_test::LoopbackServices services;
    // Declared after the store and the server, so it is destroyed before them and the world never
    // outlives the folder or the collector.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    analytics_sdk::Settings saved;
};

TEST_F(AnalyticsSdkTest, TheOutboxIsWrittenOncePerFrameAtMostAndReadBackOnTheNextLaunch) {
    world->Frame();
    // A baseline taken after one frame: the checks below count writes from here on, whatever came
    // before.
    const uint64_t before = Analytics::DiskWrites();
    Log(0, 100);  // not started: the events wait in the outbox
    EXPECT_EQ(Analytics::DiskWrites(), before);
    world->Frame();
    // A hundred events cost one write, because the outbox is saved by the frame and not by
    // LogEvent.
    EXPECT_EQ(Analytics::DiskWrites(), before + 1);
    world->RunFrames(5);
    EXPECT_EQ(Analytics::DiskWrites(), before + 1);  // nothing changed, nothing written

    Analytics::Abandon();  // killed right after that frame
    // With the memory dropped, this outbox was read from the file, so the hundred events did reach
    // the disk.
    ASSERT_EQ(Analytics::CurrentOutbox().pending.size(), 100u);
    EXPECT_EQ(Analytics::CurrentOutbox().pending.back().name, "event_99");
    EXPECT_TRUE(Collected().empty());

    Start();
    ASSERT_TRUE(RunUntil([] { return Analytics::CurrentOutbox().pending.empty(); }));
    EXPECT_EQ(Collected(), Expected(100));
    EXPECT_EQ(services.server.collector().Batches(), 2u);  // batches of 50
}

TEST_F(AnalyticsSdkTest, LostAnswersAndADownCollectorLoseNothingAndCountNothingTwice) {
    Start();
    // Every answer is lost on the way back for a while: the collector has the events, the client
    // does not know it and sends them again.
    services.server.SetRule("/collector/events", tools::ServicesRule().Cut());
    Log(0, 30);
    // Three batches from a single group of 30 events mean that the same events arrived again and
    // again.
    ASSERT_TRUE(RunUntil([&] { return services.server.collector().Batches() >= 3; }));
    // An event leaves the pending list when its answer arrives, not when it is sent, so all 30 are
    // still waiting.
    EXPECT_EQ(Analytics::CurrentOutbox().pending.size(), 30u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "analytics_sdk: upload of 30 events failed"));

    // Then the collector is down for the rest of the launch.
    services.server.SetRule("/collector/events", tools::ServicesRule().WithStatus(503));
    Log(30, 10);
    world->RunFrames(30);
    // An orderly end, unlike Abandon. The 40 unsent events must survive it for the later launch to
    // deliver.
    Analytics::Shutdown();

    services.server.ClearRules();
    Start();  // a later launch
    ASSERT_TRUE(RunUntil([] { return Analytics::CurrentOutbox().pending.empty(); }));
    // The first 30 were received at least three times and still appear once, so repeats are
    // dropped by the collector; the client is free to send again whenever it is unsure.
    EXPECT_EQ(Collected(), Expected(40));
    EXPECT_EQ(Analytics::CurrentOutbox().acknowledged.back().name, "event_39");
}

TEST_F(AnalyticsSdkTest, AKilledProcessLosesNoAcknowledgedEventAndTheCollectorCountsNoneTwice) {
    Start();
    int logged = 0;
    std::vector<std::string> acknowledgedBeforeTheKill;
    // Goes on until 60 events are acknowledged, with 200 frames as the limit. Three new events in
    // each frame keep logging and uploading going side by side, so the kill falls in the middle of
    // the work.
    for (int frame = 0; frame < 200 && acknowledgedBeforeTheKill.size() < 60; ++frame) {
        Log(logged, 3);
        // Counts just the events that a frame has followed, which are the ones on disk. The last
        // Log before the kill does not raise it, so Expected(logged) leaves out those three.
        logged += 3;
        world->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Rebuilt in each round, so after the loop it holds the list as it stood after the last
        // frame before the kill.
        acknowledgedBeforeTheKill.clear();
        for (const auto& e : Analytics::CurrentOutbox().acknowledged) acknowledgedBeforeTheKill.push_back(e.name);
    }
    Log(logged, 3);  // the frame of the kill: never written
    Analytics::Abandon();

    Start();
    ASSERT_TRUE(RunUntil([] { return Analytics::CurrentOutbox().pending.empty(); }));
    const auto collected = Collected();
    EXPECT_EQ(collected, Expected(logged));  // each once, in order; only the kill's own frame is lost
    for (const auto& name : acknowledgedBeforeTheKill)
        EXPECT_NE(std::find(collected.begin(), collected.end(), name), collected.end()) << name;
}

TEST_F(AnalyticsSdkTest, AFullOutboxDropsItsOldestAndSaysHowMany) {
    // 25 events against a cap of 10 drop the oldest 15, event_0 to event_14, and leave event_15 at
    // the front.
    Analytics::settings().outboxCap = 10;
    Log(0, 25);
    world->Frame();
    const auto& box = Analytics::CurrentOutbox();
    ASSERT_EQ(box.pending.size(), 10u);
    EXPECT_EQ(box.pending.front().name, "event_15");
    EXPECT_EQ(box.dropped, 15u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning,
                                      "analytics_sdk: the outbox is full (10 events); dropped the 15 oldest"));
}

TEST_F(AnalyticsSdkTest, ABrokenOutboxIsSetAsideAndANewOneStarted) {
    const fs::path file = Analytics::OutboxFile();
    // Three ways to be unreadable: JSON cut off in the middle, bytes that are no JSON, and sound
    // JSON with a format number other than 1.
    for (const std::string& bad : {std::string("{\"format\": 1, \"pending\": [{\"id\": \"a\", \"na"), std::string("\x89PNG garbage"),
                                  std::string(R"({"format": 2, "pending": [], "acknowledged": []})")}) {
        SCOPED_TRACE(bad);
        // Makes the next LogEvent read the file planted below instead of going on with the outbox
        // in memory.
        Analytics::Abandon();
        fs::create_directories(file.parent_path());
        // Empties the folder, so that the file set aside in the round before is not counted again.
        for (const auto& entry : fs::directory_iterator(file.parent_path())) fs::remove(entry.path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. Binary mode keeps the bytes exactly, as the comparison below needs.
        std::ofstream(file, std::ios::binary) << bad;
        engine::Log::Clear();
        Analytics::LogEvent("after");
        world->Frame();
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "is not an outbox"));
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().rfind("outbox.json.corrupt-", 0) == 0) {
                ++aside;
                EXPECT_EQ(*engine::Assets::ReadText(entry.path()), bad);  // kept as it was
            }
        }
        EXPECT_EQ(aside, 1);
        // Dropping the memory forces a read of the new file, which shows that "after" was stored
        // and that the replacement is a valid outbox.
        Analytics::Abandon();
        ASSERT_EQ(Analytics::CurrentOutbox().pending.size(), 1u);
        EXPECT_EQ(Analytics::CurrentOutbox().pending[0].name, "after");
    }
}

TEST(OutboxParse, ReadsWhatItWritesAndNamesWhatIsWrong) {
    analytics_sdk::Outbox box;
    // The quotes inside a name check that writing escapes them and reading turns them back.
    box.pending = {{"p-1", "a", 5}, {"p-2", "b\"quoted\"", 6}};
    box.acknowledged = {{"p-0", "z", 4}};
    box.dropped = 3;
    auto back = analytics_sdk::ParseOutbox(analytics_sdk::SerializeOutbox(box));
    ASSERT_TRUE(back.outbox) << back.error;
    EXPECT_EQ(*back.outbox, box);

    // The error must match in full. For a faulty event it gives the list, the position counted
    // from 0 and the field: a time of 1.5 is a number but not a whole one, and an empty id counts
    // as none.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"[]", "not a JSON object"},
        {R"({"pending": [], "acknowledged": []})", "\"format\" is not 1"},
        {R"({"format": 1, "acknowledged": []})", "\"pending\" is missing"},
        {R"({"format": 1, "pending": {}, "acknowledged": []})", "\"pending\" is not a list"},
        {R"({"format": 1, "pending": [{"id": "", "name": "a", "time": 1}], "acknowledged": []})", "\"pending\"[0] has no \"id\" string"},
        {R"({"format": 1, "pending": [], "acknowledged": [{"id": "x", "name": "a", "time": 1.5}]})", "\"acknowledged\"[0] has no whole \"time\""},
        {R"({"format": 1, "dropped": -1, "pending": [], "acknowledged": []})", "\"dropped\" is not a count"},
    };
    for (const Case& c : cases) {
        auto r = analytics_sdk::ParseOutbox(c.text);
        // On an error there is no outbox at all, not even the parts that could be read.
        EXPECT_FALSE(r.outbox) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

}  // namespace
