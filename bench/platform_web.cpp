// A GET through the engine's web requests (multi interface, waited for synchronously) against a
// plain curl_easy_perform of the same URL on the loopback services server, over a reused and
// over a new connection. The ratio counter is engine / plain curl (1.0 is parity).
#include <curl/curl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/web_request.h"
#include "tools/services/services_server.h"

namespace {

namespace fs = std::filesystem;

// Member order matters: server is built from root, so root must stay declared above it. The
// process id in the folder name keeps two runs at the same time apart.
struct Loopback {
    fs::path root = fs::temp_directory_path() / ("hallpass-bench-web-" + std::to_string(getpid()));
    tools::ServicesServer server{root};
    std::string url;
    Loopback() {
        fs::create_directories(root / "OrvoAnalytics");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the server starts. The 900 spaces only make the body longer; JSON allows trailing
        // whitespace.
        std::ofstream(root / "OrvoAnalytics" / "com.hallpass.game.json")
            << R"({"AnalyticsEnabled": true, "DebugMode": false, "AnalyticsIDs": {"FlurryID": "X", "OneSignalID": ""}})"
            << std::string(900, ' ');
        server.Start();
        url = server.Url("OrvoAnalytics/com.hallpass.game.json?random=12.5");
    }
    // Requests end first, then the server, and only then does its folder go. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    ~Loopback() {
        engine::WebRequests::AbortAll();
        server.Stop();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// libcurl takes any return other than the full byte count as a write error and fails the transfer.
size_t Discard(char*, size_t size, size_t n, void* out) {
    *static_cast<size_t*>(out) += size * n;
    return size * n;
}

bool EngineGet(const std::string& url, bool fresh) {
    engine::WebRequest r = engine::WebRequest::Get(url);
    r.SetTimeout(10).SetFreshConnection(fresh);
    return r.WaitBlocking() == engine::WebResult::Success;
}

// One easy handle kept across calls keeps its connection, as the multi handle's cache does.
bool CurlGet(CURL* easy, const std::string& url, bool fresh) {
    // The handle outlives this counter, so CURLOPT_WRITEDATA has to be set again on every call or
    // it would point at a dead local.
    size_t got = 0;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &got);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10000L);
    // A fresh run opens a new connection and also closes it afterwards, so none is left in the
    // handle's cache.
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, fresh ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, fresh ? 1L : 0L);
    long code = 0;
    const bool ok = curl_easy_perform(easy) == CURLE_OK;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // curl_easy_perform also reports success for a 404 here, hence the separate checks on status
    // and body.
    return ok && code == 200 && got > 0;
}

void Compare(benchmark::State& state, bool fresh) {
    Loopback loop;
    CURL* easy = curl_easy_init();
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, curlTime{};
    EngineGet(loop.url, false);  // warm both paths: first connections, DNS-free loopback
    CurlGet(easy, loop.url, false);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!EngineGet(loop.url, fresh)) state.SkipWithError("engine GET failed");
        const auto t1 = Clock::now();
        if (!CurlGet(easy, loop.url, fresh)) state.SkipWithError("curl GET failed");
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        curlTime += t2 - t1;
    }
    // Closes the kept connection while the server still runs, since loop is destroyed later, on
    // return.
    curl_easy_cleanup(easy);
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = std::chrono::duration<double, std::micro>(engineTime).count() / n;
    state.counters["curl_us"] = std::chrono::duration<double, std::micro>(curlTime).count() / n;
    // Totals suffice because the iteration count cancels out: 300 us against 240 us per GET gives
    // 1.25.
    state.counters["ratio"] =
        std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(curlTime).count();
}

// The benchmark's own time column covers both GETs of an iteration; only the counters tell them
// apart.
void BM_Web_ReusedConnection(benchmark::State& state) { Compare(state, false); }
void BM_Web_NewConnection(benchmark::State& state) { Compare(state, true); }
BENCHMARK(BM_Web_ReusedConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Web_NewConnection)->Unit(benchmark::kMicrosecond);

}  // namespace
