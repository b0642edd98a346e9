#pragma once
// The loopback services server: serves a folder the way the maker's server serves its files
// (configuration documents, cross-promotion lists and pictures), for the demo and the tests.
//
// Any path maps to the file under the root (query strings play no part in the lookup). Per path, a
// rule can make the answer a given status, a given body, a delay, or a connection cut halfway
// through the body. It binds 127.0.0.1 only and runs on a thread of its own.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

class ServicesServer {
public:
    explicit ServicesServer(std::filesystem::path root);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and starts serving. False when binding fails.
    bool Start(int port = 0);
    // Stops serving and waits for the thread. Idle kept-alive connections may hold it for up to a
    // second, so clients should close theirs first.
    void Stop();
    bool Running() const;

    int Port() const;
    std::string BaseUrl() const;                  // "http://127.0.0.1:PORT/"
    std::string Url(std::string_view path) const;  // BaseUrl() + path without its leading '/'
    const std::filesystem::path& Root() const;

    // Rules are keyed by the path without query ("/CrossPromotion/Icons/x.png").
    void SetRule(const std::string& path, ServicesRule rule);
    void ClearRule(const std::string& path);
    void ClearRules();

    // Every request target seen (path and query), oldest first, and the count for one path.
    std::vector<std::string> Requests() const;
    size_t Hits(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tools
