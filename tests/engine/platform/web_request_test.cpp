// Web requests through the real libcurl client against the loopback services server.
#include "engine/platform/web_request.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "temp_folder.h"
#include "tools/services/services_server.h"

namespace {

using engine::WebRequest;
using engine::WebResult;
namespace WebRequests = engine::WebRequests;

class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("ok.json", R"({"AnalyticsEnabled": true})");
        ASSERT_TRUE(server.Start());
        savedCap = WebRequests::BodyCap();
    }
    void TearDown() override {
        WebRequests::AbortAll();  // closes kept connections, so the server stops at once
        WebRequests::SetBodyCap(savedCap);
        server.Stop();
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    // Polls as the frame loop does until every request has ended. The bound only keeps a broken
    // build from hanging; no test depends on how long this takes.
    static void PollUntilDone(const std::vector<WebRequest>& requests) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        auto allDone = [&] {
            for (const auto& r : requests)
                if (!r.IsDone()) return false;
            return true;
        };
        while (!allDone() && std::chrono::steady_clock::now() < giveUp) {
            WebRequests::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    int ClosedPort() {
        tools::ServicesServer probe(root.Path());
        EXPECT_TRUE(probe.Start());
        const int port = probe.Port();
        probe.Stop();
        return port;
    }

    platform_test::TempFolder root;
    tools::ServicesServer server{root.Path()};
    size_t savedCap = 0;
};

TEST_F(WebRequestTest, EachKindOfAnswerEndsInItsResult) {
    constexpr size_t kCap = 64 * 1024;
    WebRequests::SetBodyCap(kCap);
    const std::string atCap(kCap, 'c');
    const std::string overCap(kCap + 1, 'o');
    std::filesystem::create_directory_symlink("/etc", root / "escape");
    server.SetRule("/broken", tools::ServicesRule().WithStatus(500));
    server.SetRule("/slow", tools::ServicesRule().WithDelay(5));
    server.SetRule("/cut", tools::ServicesRule().WithBody(std::string(50000, 'x')).Cut());
    server.SetRule("/exact", tools::ServicesRule().WithBody(atCap));
    server.SetRule("/big", tools::ServicesRule().WithBody(overCap));
    server.SetRule("/bigchunked", tools::ServicesRule().WithBody(overCap).Chunked());
    server.SetRule("/hop", tools::ServicesRule().RedirectTo("/ok.json"));
    server.SetRule("/loop", tools::ServicesRule().RedirectTo("/loop"));

    struct Case {
        std::string url;
        float timeout;
        WebResult result;
        long code;
        std::string error;
        std::string body;
    };
    const std::string okBody = R"({"AnalyticsEnabled": true})";
    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ok.json";
    const std::vector<Case> cases = {
        {server.Url("ok.json"), 10, WebResult::Success, 200, "", okBody},
        {server.Url("ok.json?random=42.17"), 10, WebResult::Success, 200, "", okBody},
        {server.Url("hop"), 10, WebResult::Success, 200, "", okBody},
        {server.Url("exact"), 10, WebResult::Success, 200, "", atCap},
        {server.Url("missing.json"), 10, WebResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", "Not Found"},
        // The server never serves outside its folder: not by dot segments, not through a link.
        {server.Url("%2e%2e/%2e%2e/etc/passwd"), 10, WebResult::ProtocolError, 404, "HTTP/1.1 404 Not Found",
         "Not Found"},
        {server.Url("escape/passwd"), 10, WebResult::ProtocolError, 404, "HTTP/1.1 404 Not Found", "Not Found"},
        {server.Url("broken"), 10, WebResult::ProtocolError, 500, "HTTP/1.1 500 Internal Server Error",
         "500 Internal Server Error"},
        {server.Url("slow"), 0.3f, WebResult::ConnectionError, 0, "Request timeout", ""},
        {server.Url("cut"), 10, WebResult::ConnectionError, 0, "Failed to receive data", ""},
        {closed, 10, WebResult::ConnectionError, 0, "Cannot connect to destination host", ""},
        {server.Url("loop"), 10, WebResult::ConnectionError, 0, "Redirect limit exceeded", ""},
        {"https://127.0.0.1:" + std::to_string(server.Port()) + "/ok.json", 10, WebResult::ConnectionError, 0,
         "Unable to complete SSL connection", ""},
        {"ftp://127.0.0.1/ok.json", 10, WebResult::ConnectionError, 0, "Unsupported protocol", ""},
        {server.Url("big"), 10, WebResult::DataProcessingError, 200,
         "Response body exceeds the size limit of 65536 bytes", ""},
        {server.Url("bigchunked"), 10, WebResult::DataProcessingError, 200,
         "Response body exceeds the size limit of 65536 bytes", ""},
    };

    std::vector<WebRequest> requests;
    for (const Case& c : cases) {
        WebRequest r = WebRequest::Get(c.url);
        r.SetTimeout(c.timeout).Send();
        EXPECT_EQ(r.Result(), WebResult::InProgress);
        requests.push_back(r);
    }
    PollUntilDone(requests);

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const WebRequest& r = requests[i];
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(r.IsDone());
        EXPECT_EQ(WebResultName(r.Result()), std::string(WebResultName(c.result))) << r.Detail();
        EXPECT_EQ(r.ResponseCode(), c.code);
        EXPECT_EQ(r.Error(), c.error);
        EXPECT_TRUE(r.Text() == c.body) << "body of " << r.Text().size() << " bytes";
        EXPECT_EQ(r.Bytes().size(), c.body.size());
        EXPECT_TRUE(r.Finished().Fired());
    }
    EXPECT_EQ(WebRequests::InFlight(), 0u);
    EXPECT_EQ(server.Hits("/loop"), static_cast<size_t>(WebRequests::MaxRedirects() + 1));
}

TEST_F(WebRequestTest, ManyRequestsInFlightAllComplete) {
    constexpr int kCount = 64;
    std::vector<WebRequest> requests;
    for (int i = 0; i < kCount; ++i) {
        const std::string name = "Icons/com.example.game" + std::to_string(i) + ".png";
        Write(name, std::string(static_cast<size_t>(1000 + i), static_cast<char>('A' + i % 26)));
        if (i % 2) server.SetRule("/" + name, tools::ServicesRule().WithDelay(0.2));
        requests.push_back(WebRequest::Get(server.Url(name)).SetTimeout(10).Send());
    }
    EXPECT_EQ(WebRequests::InFlight(), static_cast<size_t>(kCount));
    PollUntilDone(requests);
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(requests[i].Result(), WebResult::Success) << i << ": " << requests[i].Detail();
        EXPECT_EQ(requests[i].Text(), std::string(static_cast<size_t>(1000 + i), static_cast<char>('A' + i % 26)));
    }
    EXPECT_EQ(server.Requests().size(), static_cast<size_t>(kCount));
}

// A consumer that keeps the body (the picture decoder) takes it over instead of copying it; every
// handle of the request then reads it empty. Ended() counts each request once, when it ends.
TEST_F(WebRequestTest, TakeBodyHandsTheAnswerOverOnceAndEndedCountsIt) {
    const uint64_t before = WebRequests::Ended();
    WebRequest request = WebRequest::Get(server.Url("ok.json"));
    EXPECT_EQ(request.TakeBody(), "") << "nothing to take before it ends";
    WebRequest copy = request;
    ASSERT_EQ(request.WaitBlocking(), WebResult::Success);
    EXPECT_EQ(WebRequests::Ended() - before, 1u);
    EXPECT_EQ(request.TakeBody(), R"({"AnalyticsEnabled": true})");
    EXPECT_EQ(copy.Text(), "");
    EXPECT_TRUE(copy.Bytes().empty());
    EXPECT_EQ(request.TakeBody(), "") << "taken once";
    EXPECT_EQ(request.Result(), WebResult::Success) << "the outcome stays";
    EXPECT_EQ(WebRequests::Ended() - before, 1u);
}

TEST_F(WebRequestTest, WaitBlockingEndsWithItsRequestAndKeepsOthersGoing) {
    server.SetRule("/slow", tools::ServicesRule().WithBody("late").WithDelay(0.6));
    server.SetRule("/stuck", tools::ServicesRule().WithDelay(30));
    WebRequest slow = WebRequest::Get(server.Url("slow")).SetTimeout(10).Send();

    WebRequest fast = WebRequest::Get(server.Url("ok.json")).SetTimeout(10);
    EXPECT_EQ(fast.WaitBlocking(), WebResult::Success);  // sends it too
    EXPECT_FALSE(slow.IsDone());

    WebRequest stuck = WebRequest::Get(server.Url("stuck")).SetTimeout(0.2f);
    EXPECT_EQ(stuck.WaitBlocking(), WebResult::ConnectionError);  // held only until its time-out
    EXPECT_EQ(stuck.Error(), "Request timeout");

    EXPECT_EQ(slow.WaitBlocking(), WebResult::Success);
    EXPECT_EQ(slow.Text(), "late");

    WebRequest aborted = WebRequest::Get(server.Url("stuck")).Send();
    aborted.Abort();
    EXPECT_EQ(aborted.Result(), WebResult::ConnectionError);
    EXPECT_EQ(aborted.Error(), "Request aborted");
    EXPECT_EQ(WebRequests::InFlight(), 0u);
}

// A list sent in turn: the web thread sends each request as the one before it ends and passes
// every answer on, in order, on its own thread; nothing goes through a poll.
struct Taken {
    std::mutex mutex;
    std::vector<std::pair<size_t, WebRequests::Answer>> answers;
    size_t Count() {
        std::lock_guard lock(mutex);
        return answers.size();
    }
};

TEST_F(WebRequestTest, RequestsSentInTurnGoOneAtATimeAndEachAnswerIsPassedOnInOrder) {
    Write("a.txt", "A");
    Write("c.txt", "C");
    server.SetRule("/b.txt", tools::ServicesRule().WithBody("B").WithDelay(0.2));
    Taken taken;
    const uint64_t endedBefore = WebRequests::Ended();
    WebRequests::SendInTurn({server.Url("a.txt"), server.Url("b.txt"), server.Url("missing.txt"), server.Url("c.txt")},
                            [&](size_t index, WebRequests::Answer answer) {
                                std::lock_guard lock(taken.mutex);
                                taken.answers.emplace_back(index, std::move(answer));
                                return true;
                            });
    size_t mostInFlight = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (taken.Count() < 4 && std::chrono::steady_clock::now() < giveUp) {
        mostInFlight = std::max(mostInFlight, WebRequests::InFlight());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(taken.Count(), 4u);
    EXPECT_EQ(mostInFlight, 1u) << "one at a time, and counted while it is sent";
    EXPECT_EQ(WebRequests::InFlight(), 0u);
    EXPECT_EQ(WebRequests::Ended() - endedBefore, 4u);
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/a.txt", "/b.txt", "/missing.txt", "/c.txt"}));
    struct Expected {
        WebResult result;
        std::string error, body;
    };
    const Expected expected[] = {{WebResult::Success, "", "A"},
                                 {WebResult::Success, "", "B"},
                                 {WebResult::ProtocolError, "HTTP/1.1 404 Not Found", "Not Found"},
                                 {WebResult::Success, "", "C"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(taken.answers[i].first, i);
        const WebRequests::Answer& a = taken.answers[i].second;
        EXPECT_EQ(WebResultName(a.result), std::string(WebResultName(expected[i].result))) << a.detail;
        EXPECT_EQ(a.error, expected[i].error);
        EXPECT_EQ(a.body, expected[i].body);
    }
}

// What is not sent still reaches the taker, as aborted: when it no longer wants the rest, and when
// everything is aborted mid-list. Nothing unwanted is asked of the server.
TEST_F(WebRequestTest, RequestsInTurnNotWantedOrAbortedArePassedOnAsAbortedUnsent) {
    server.SetRule("/stuck", tools::ServicesRule().WithDelay(30));
    for (const bool abortAll : {false, true}) {
        SCOPED_TRACE(abortAll ? "aborted" : "not wanted");
        const size_t before = server.Requests().size();
        Taken taken;
        const std::string first = abortAll ? "stuck" : "ok.json";
        WebRequests::SendInTurn({server.Url(first), server.Url("ok.json"), server.Url("ok.json")},
                                [&](size_t index, WebRequests::Answer answer) {
                                    std::lock_guard lock(taken.mutex);
                                    taken.answers.emplace_back(index, std::move(answer));
                                    return false;
                                });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.Requests().size() == before && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (abortAll) WebRequests::AbortAll();  // returns once the list is dropped
        while (taken.Count() < 3 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(taken.Count(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(taken.answers[i].first, i);
            const bool sentAndAnswered = !abortAll && i == 0;
            EXPECT_EQ(taken.answers[i].second.error, sentAndAnswered ? "" : "Request aborted") << i;
        }
        const std::vector<std::string> all = server.Requests();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  std::vector<std::string>{"/" + first});
        EXPECT_EQ(WebRequests::InFlight(), 0u);
    }
}

// A routine awaiting a request resumes in the routine phase of the very frame whose poll saw the
// request end: never before, and not a frame later.
struct Fetcher : engine::Component {
    std::vector<std::string> events;
    uint64_t resumedInFrame = 0;
    engine::Routine Fetch(WebRequest r) {
        events.push_back("send");
        co_await r;
        resumedInFrame = engine::World::Current().clock().frameCount;
        events.push_back("resumed " + std::string(engine::WebResultName(r.Result())) + " " + r.Text());
    }
};

TEST_F(WebRequestTest, ARoutineAwaitingARequestResumesInTheFrameThatSawItEnd) {
    server.SetRule("/slow", tools::ServicesRule().WithBody("late").WithDelay(0.1));
    engine::World world;
    engine::GameObject* object = world.CreateObject("fetcher");
    auto* fetcher = object->AddComponent<Fetcher>();
    WebRequest request = WebRequest::Get(server.Url("slow")).SetTimeout(10);
    fetcher->StartCoroutine(fetcher->Fetch(request));
    ASSERT_EQ(fetcher->events, std::vector<std::string>{"send"});  // sent, waiting

    uint64_t endSeenInFrame = 0;
    for (int i = 0; i < 5000 && !endSeenInFrame; ++i) {
        world.Frame();
        if (request.IsDone()) {
            endSeenInFrame = world.clock().frameCount;
        } else {
            EXPECT_EQ(fetcher->events.size(), 1u) << "resumed before the request ended";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_NE(endSeenInFrame, 0u);
    ASSERT_EQ(fetcher->events.size(), 2u);
    EXPECT_EQ(fetcher->events[1], "resumed Success late");
    EXPECT_EQ(fetcher->resumedInFrame, endSeenInFrame);
    EXPECT_GT(endSeenInFrame, 1u);  // the delay spans frames, so this shows waiting took place
}

// The transfers run on the web thread; what the main thread sees must not depend on when they end
// there: an abort wins over an answer that arrived before the frame's poll, a routine's world may
// go away while its request is in flight, and a process may end with requests still going.
TEST_F(WebRequestTest, AbortsWorldsGoneAndExitsWithRequestsInFlightEndCleanly) {
    server.SetRule("/stuck", tools::ServicesRule().WithDelay(30));
    server.SetRule("/slow", tools::ServicesRule().WithBody("late").WithDelay(0.2));

    // Answered on the web thread, aborted before any poll took the answer: it stays aborted.
    WebRequest answered = WebRequest::Get(server.Url("ok.json")).SetTimeout(10).Send();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Hits("/ok.json") == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // room for the answer to be read
    answered.Abort();
    WebRequest after = WebRequest::Get(server.Url("ok.json")).SetTimeout(10);
    ASSERT_EQ(after.WaitBlocking(), WebResult::Success);  // polls, handing back what ended meanwhile
    EXPECT_EQ(answered.Result(), WebResult::ConnectionError);
    EXPECT_EQ(answered.Error(), "Request aborted");
    EXPECT_TRUE(answered.Text().empty());

    // A world destroyed while its routine awaits a request: the request still ends, alone.
    WebRequest orphan = WebRequest::Get(server.Url("slow")).SetTimeout(10);
    {
        engine::World world;
        auto* fetcher = world.CreateObject("fetcher")->AddComponent<Fetcher>();
        fetcher->StartCoroutine(fetcher->Fetch(orphan));
        world.Frame();
        ASSERT_FALSE(orphan.IsDone());
    }
    PollUntilDone({orphan});
    EXPECT_EQ(orphan.Result(), WebResult::Success);
    EXPECT_EQ(orphan.Text(), "late");

    // Aborting everything returns at once, even with transfers the server is sitting on.
    std::vector<WebRequest> stuck;
    for (int i = 0; i < 4; ++i) stuck.push_back(WebRequest::Get(server.Url("stuck")).SetTimeout(30).Send());
    const auto abortStart = std::chrono::steady_clock::now();
    WebRequests::AbortAll();
    EXPECT_LT(std::chrono::steady_clock::now() - abortStart, std::chrono::seconds(3));
    for (const WebRequest& r : stuck) EXPECT_EQ(r.Error(), "Request aborted");
    EXPECT_EQ(WebRequests::InFlight(), 0u);

    // A process that ends with requests in flight ends at once and well (and, in the sanitizer
    // build, without leaks: the exit runs the leak check). A fresh process of this test program,
    // so that nothing of this one is left half copied in it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("WEB_EXIT_BASE_URL", server.Url("").c_str(), 1);
        const int quiet = ::open("/dev/null", O_WRONLY);  // its own test report; a leak report still shows
        if (quiet >= 0) ::dup2(quiet, 1);
        ::execl("/proc/self/exe", "web_exit", "--gtest_filter=WebRequestAtExit.*", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    const auto exitBy = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < exitBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the process did not end with requests in flight";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the process crashed at exit";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The process the test above starts: it exits from within, with requests in flight. Run alone it
// has nothing to do.
TEST(WebRequestAtExit, EndsWithRequestsInFlight) {
    const char* base = std::getenv("WEB_EXIT_BASE_URL");
    if (!base) GTEST_SKIP() << "started by AbortsWorldsGoneAndExitsWithRequestsInFlightEndCleanly";
    WebRequest::Get(std::string(base) + "stuck").SetTimeout(30).Send();
    WebRequest::Get(std::string(base) + "ok.json").SetTimeout(30).Send();
    WebRequests::SendInTurn({std::string(base) + "stuck", std::string(base) + "ok.json"},
                            [](size_t, WebRequests::Answer) { return true; });
    WebRequest done = WebRequest::Get(std::string(base) + "ok.json").SetTimeout(10);
    std::exit(done.WaitBlocking() == WebResult::Success ? 0 : 3);
}

}  // namespace
