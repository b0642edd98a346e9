// HTTPS, POST and time-outs of web requests, and the loopback server's own defences, through the
// real libcurl client against the real server with the loopback certificate that ./run makes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/app_info.h"
#include "engine/platform/web_request.h"
#include "temp_folder.h"
#include "tools/services/services_server.h"

namespace {

using engine::WebRequest;
using engine::WebResult;
namespace WebRequests = engine::WebRequests;

// A plain TCP connection to the server, for what the client never does on its own.
class RawConnection {
public:
    // A failed socket or connect neither throws nor fails the test here: it ends up as connected_
    // being false, which the caller has to check. The receive time-out set last bounds only the
    // reads.
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        // Five seconds for a single recv. The half-open check in the last test needs its own limit
        // of 4 s to stay below this one.
        timeval tv{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    }
    ~RawConnection() { ::close(fd_); }
    bool connected() const { return connected_; }
    // One send call whose result is dropped. MSG_NOSIGNAL matters because the server may close
    // first, and writing to a closed connection would otherwise raise SIGPIPE and end the whole
    // test program.
    void Send(const std::string& bytes) { (void)!::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Everything until the server closes (or 5 s pass).
    std::string ReadAll() {
        std::string out;
        char buf[4096];
        // recv gives 0 when the server closes and -1 on a time-out or error, and both end the
        // loop. The returned text can't tell them apart, so a test that cares has to measure the
        // time.
        ssize_t n;
        while ((n = ::recv(fd_, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<size_t>(n));
        return out;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// Two servers offer the same folder, one over TLS and one over plain HTTP, so a redirect can cross
// between the schemes. The folder is declared before them because both take its path while the
// fixture is being built.
class WebRequestTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stream is a temporary, so the file is closed and complete by the end of this
        // statement, before either server starts.
        std::ofstream(root / "ok.json") << R"({"AnalyticsEnabled": true})";
        ASSERT_FALSE(engine::AppInfo::ServicesCertificate().empty());
        ASSERT_TRUE(std::filesystem::exists(engine::AppInfo::ServicesCertificate()))
            << "./run makes the loopback certificate";
        ASSERT_TRUE(tls.Start());
        ASSERT_TRUE(plain.Start());
    }
    // Requests are aborted before the servers stop. The default time-out and the trusted
    // certificate are shared by all requests in the process, so they are put back for the next
    // test. GoogleTest runs this even after a fatal failure in SetUp, so Stop may meet a server
    // that was not started.
    void TearDown() override {
        WebRequests::AbortAll();
        WebRequests::SetDefaultTimeout(60);
        WebRequests::SetTrustedCertificate(engine::AppInfo::ServicesCertificate().string());
        tls.Stop();
        plain.Stop();
    }
    static void Wait(std::vector<WebRequest> requests) {
        for (auto& r : requests) r.WaitBlocking();
    }

    platform_test::TempFolder root;
    tools::ServicesServer tls{root.Path(), tools::LoopbackTls(engine::AppInfo::ServicesCertificate())};
    tools::ServicesServer plain{root.Path(), [] {
                                    tools::ServicesServerOptions o;
                                    // The log cap and the idle time are this small so that the
                                    // last test can exceed both quickly.
                                    o.requestLogCap = 3;
                                    o.idleSeconds = 0.5;
                                    return o;
                                }()};
};

TEST_F(WebRequestTlsTest, HttpsIsVerifiedAgainstTheTrustedCertificateAndNeverFallsBackToHttp) {
    EXPECT_EQ(tls.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
    // The three rules cover a step down to HTTP, a relative redirect that keeps the scheme, and a
    // step up to HTTPS.
    tls.SetRule("/down", tools::ServicesRule().RedirectTo(plain.Url("ok.json")));
    tls.SetRule("/across", tools::ServicesRule().RedirectTo("/ok.json"));
    plain.SetRule("/up", tools::ServicesRule().RedirectTo(tls.Url("ok.json")));

    struct Case {
        std::string url;
        WebResult result;
        std::string error;
    } cases[] = {
        {tls.Url("ok.json"), WebResult::Success, ""},
        {"https://localhost:" + std::to_string(tls.Port()) + "/ok.json", WebResult::Success, ""},
        {tls.Url("across"), WebResult::Success, ""},
        {plain.Url("up"), WebResult::Success, ""},  // up to HTTPS is fine
        {tls.Url("down"), WebResult::ConnectionError, "Redirect from HTTPS to HTTP refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        WebRequest r = WebRequest::Get(c.url).SetTimeout(10);
        EXPECT_EQ(r.WaitBlocking(), c.result) << r.Detail();
        EXPECT_EQ(r.Error(), c.error);
        if (c.result == WebResult::Success) {
            EXPECT_EQ(r.Text(), R"({"AnalyticsEnabled": true})");
        }
    }
    // The "up" case asks the plain server only for /up and then fetches ok.json over TLS, so a
    // single hit here could only come from following the "down" redirect.
    EXPECT_EQ(plain.Hits("/ok.json"), 0u);  // the downgrade was refused before it was asked

    // Without the loopback certificate the same server is a stranger.
    WebRequests::SetTrustedCertificate("");
    // The cases above have already talked to this server while its certificate was trusted. A
    // reused connection would skip the handshake, and with it the check this test is after.
    WebRequest untrusted = WebRequest::Get(tls.Url("ok.json")).SetTimeout(10).SetFreshConnection(true);
    EXPECT_EQ(untrusted.WaitBlocking(), WebResult::ConnectionError);
    EXPECT_EQ(untrusted.Error(), "Unable to complete SSL connection");
}

TEST_F(WebRequestTlsTest, PostCarriesItsBodyAndTheCollectorCountsEachEventOnce) {
    const std::string batch =
        R"({"app": "A1", "events": [{"id": "e1", "name": "GameLaunch_x"}, {"id": "e2", "name": "VersionNo_1"}]})";
    WebRequest first = WebRequest::Post(tls.Url("collector/events"), batch).SetTimeout(10);
    ASSERT_EQ(first.WaitBlocking(), WebResult::Success) << first.Error();
    EXPECT_EQ(nlohmann::json::parse(first.Text()),
              nlohmann::json::parse(R"({"accepted": 2, "acknowledged": ["e1", "e2"]})"));

    // The answer to a resent batch is lost once, then it comes through: still two events.
    tls.SetRule("/collector/events", tools::ServicesRule().Cut());
    // The cut request still reaches the collector; only its answer is lost. That is the situation
    // in which a client resends events that were already stored.
    WebRequest lost = WebRequest::Post(tls.Url("collector/events"), batch).SetTimeout(10);
    EXPECT_EQ(lost.WaitBlocking(), WebResult::ConnectionError);
    tls.ClearRules();
    WebRequest again = WebRequest::Post(tls.Url("collector/events"), batch).SetTimeout(10);
    ASSERT_EQ(again.WaitBlocking(), WebResult::Success);
    // Both ids are known from the first batch, so nothing new is accepted although the request
    // succeeds.
    EXPECT_EQ(nlohmann::json::parse(again.Text())["accepted"], 0);
    EXPECT_EQ(tls.collector().Names(), (std::vector<std::string>{"GameLaunch_x", "VersionNo_1"}));
    // The first, the lost and the repeated batch make three, while the stored names above stay at
    // two.
    EXPECT_EQ(tls.collector().Batches(), 3u);

    struct Bad {
        std::string body;
        long code;
    } bad[] = {
        {"not json", 400},
        {R"({"app": "A1", "events": [{"name": "no id"}]})", 400},
        {R"({"events": []})", 400},
        {std::string(2 * 1024 * 1024, 'x'), 413},  // over the request cap
    };
    for (const Bad& b : bad) {
        WebRequest r = WebRequest::Post(tls.Url("collector/events"), b.body).SetTimeout(10);
        // A refusal with a status code is a ProtocolError; ConnectionError is what the cut answer
        // gave above.
        EXPECT_EQ(r.WaitBlocking(), WebResult::ProtocolError);
        EXPECT_EQ(r.ResponseCode(), b.code) << b.body.substr(0, 40);
    }
    EXPECT_EQ(tls.collector().Events().size(), 2u);
}

TEST_F(WebRequestTlsTest, ARequestWithoutATimeOutEndsAtTheDefault) {
    // The server would answer after 20 s and the default ends the request after 0.3 s. The 10 s
    // limit below lies between them, so passing means that the client gave up.
    tls.SetRule("/slow", tools::ServicesRule().WithDelay(20));
    WebRequests::SetDefaultTimeout(0.3f);
    const auto start = std::chrono::steady_clock::now();
    WebRequest r = WebRequest::Get(tls.Url("slow"));
    EXPECT_EQ(r.WaitBlocking(), WebResult::ConnectionError);
    EXPECT_EQ(r.Error(), "Request timeout");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(WebRequestTlsTest, TheServerAnswersOnlyItsOwnHostDropsIdleConnectionsAndBoundsItsLog) {
    auto ask = [&](const std::string& host) {
        RawConnection c(plain.Port());
        EXPECT_TRUE(c.connected());
        // "Connection: close" makes the server hang up after its answer, so ReadAll returns at
        // once and does not wait out its time-out.
        c.Send("GET /ok.json HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
        return c.ReadAll();
    };
    EXPECT_NE(ask("127.0.0.1:" + std::to_string(plain.Port())).find("AnalyticsEnabled"), std::string::npos);
    EXPECT_NE(ask("localhost").find("AnalyticsEnabled"), std::string::npos);
    // The second name begins with the allowed address, which a mere prefix comparison would
    // accept. The third has an allowed name but the wrong port.
    for (const char* other : {"evil.example", "127.0.0.1.evil.example", "localhost:1"}) {
        const std::string answer = ask(other);
        EXPECT_EQ(answer.rfind("HTTP/1.1 421", 0), 0u) << other;
        EXPECT_EQ(answer.find("AnalyticsEnabled"), std::string::npos) << other;
    }

    // A connection left half open is closed after the idle time and holds nobody up meanwhile.
    RawConnection halfOpen(plain.Port());
    // The empty line that ends the headers is left out, so the server keeps waiting for the rest
    // of the request.
    halfOpen.Send("GET /ok.json HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    WebRequest meanwhile = WebRequest::Get(plain.Url("ok.json")).SetTimeout(5);
    EXPECT_EQ(meanwhile.WaitBlocking(), WebResult::Success);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(halfOpen.ReadAll().find("AnalyticsEnabled"), std::string::npos);
    // The limit lies between the server's idle time of 0.5 s and this socket's own 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));  // closed, not timed out here

    EXPECT_EQ(plain.Requests().size(), 3u);  // the log keeps the newest three
    // Five calls of ask, three of them refused with 421, and the one made meanwhile give 6.
    // Refused requests count, the half-open one does not.
    EXPECT_EQ(plain.Hits("/ok.json"), 6u);   // counts stay whole
}

}  // namespace
