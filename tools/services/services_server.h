#pragma once
// The loopback services server: serves a folder the way the maker's servers serve theirs
// (configuration documents, the ad network's fill answers and creatives, cross-promotion lists and
// pictures) and collects analytics batches, for the game, the demo and the tests.
//
// Any GET path maps to the file under the root (query strings play no part in the lookup). POST
// /collector/events takes an analytics batch (collector.h). Per path, a rule can make the answer a
// given status, a given body, a delay, or a connection cut halfway through the body.
//
// It binds 127.0.0.1 only, speaks HTTPS when given a certificate, answers only requests addressed
// to its own host name, caps request sizes, keeps a bounded log of requests, and drops connections
// that go quiet, so a client that leaves one half open cannot hold a worker.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/services/collector.h"

namespace tools {

// How one path answers instead of with its file.
struct ServicesRule {
    int status = 200;
    std::optional<std::string> body;  // else the file's bytes (status 200) or a short status text
    std::string contentType;          // empty: chosen from the file's extension
    double delaySeconds = 0;          // waited before the answer starts
    bool cut = false;                 // announce the full length, send half, close the connection
    bool chunked = false;             // no Content-Length (the client cannot know the size ahead)
    std::string location;             // a Location header (with a 3xx status: a redirect)

    // Building a rule in one expression: ServicesRule().WithBody("late").WithDelay(0.5).
    ServicesRule& WithStatus(int s) { status = s; return *this; }
    ServicesRule& WithBody(std::string b) { body = std::move(b); return *this; }
    ServicesRule& WithDelay(double seconds) { delaySeconds = seconds; return *this; }
    ServicesRule& RedirectTo(std::string to, int s = 302) { location = std::move(to); status = s; return *this; }
    ServicesRule& Cut() { cut = true; return *this; }
    ServicesRule& Chunked() { chunked = true; return *this; }
};

struct ServicesServerOptions {
    // PEM files; both empty: plain HTTP (only tests that need a plain server use that).
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
    size_t maxRequestBytes = 1024 * 1024;  // a larger request body is refused with 413
    size_t requestLogCap = 4096;           // the newest requests kept by Requests()
    double idleSeconds = 2;                // a connection silent this long is closed
};

class ServicesServer {
public:
    explicit ServicesServer(std::filesystem::path root, ServicesServerOptions options = {});
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and starts serving. False when binding fails or
    // the certificate cannot be read.
    bool Start(int port = 0);
    // Stops serving and waits for the thread. Idle kept-alive connections may hold it for up to a
    // second, so clients should close theirs first.
    void Stop();
    bool Running() const;
    bool Tls() const;

    int Port() const;
    std::string BaseUrl() const;                  // "https://127.0.0.1:PORT/" (http without TLS)
    std::string Url(std::string_view path) const;  // BaseUrl() + path without its leading '/'
    const std::filesystem::path& Root() const;

    // Rules are keyed by the path without query ("/CrossPromotion/Icons/x.png").
    void SetRule(const std::string& path, ServicesRule rule);
    void ClearRule(const std::string& path);
    void ClearRules();

    // The newest request targets seen (path and query), oldest first, at most requestLogCap; and
    // the count of all requests for one path since start.
    std::vector<std::string> Requests() const;
    size_t Hits(const std::string& path) const;

    // What the analytics collector has counted.
    Collector& collector();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The loopback certificate and key that ./run makes, beside the assets folder's parent
// (.certs/loopback.crt, .certs/loopback.key under the source tree).
ServicesServerOptions LoopbackTls(const std::filesystem::path& certificate);

}  // namespace tools
