/*
 * Answers GET requests from a folder and POST requests through the collector, with per-path rules
 * that can replace, delay or break the answer. The constructor sets up the HTTP or HTTPS server
 * and its two catch-all routes; Start binds the port and runs the accept loop on its own thread,
 * and Stop ends it. Both handlers log the request, check its Host, copy the path's rule, wait out
 * its delay and only then build the answer. Worker threads and callers share the rules, log, hit
 * counts and stop flag under one mutex, which is released before files are read or bodies are
 * built.
 */
#include "tools/services/services_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include <deque>
#include <unordered_map>

#include <sys/socket.h>

namespace tools {
namespace {

namespace fs = std::filesystem;

// The extension is matched with its case: "a.png" is image/png, while "a.PNG" falls back to
// application/octet-stream.
std::string ContentTypeOf(const fs::path& p) {
    static const std::map<std::string, std::string> types = {
        {".json", "application/json"}, {".txt", "text/plain; charset=utf-8"},
        {".png", "image/png"},         {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},       {".html", "text/html; charset=utf-8"},
    };
    auto it = types.find(p.extension().string());
    return it == types.end() ? "application/octet-stream" : it->second;
}

// Gives the wording for plain-text error bodies. A code not listed still gets some text, so 302
// reads "302 Status".
const char* ReasonOf(int status) {
    switch (status) {
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 413: return "Payload Too Large";
        case 421: return "Misdirected Request";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// The file a request path names, or nothing when it leaves the root or is not a plain file.
std::optional<fs::path> Resolve(const fs::path& root, const std::string& path) {
    // The path is rebuilt from its parts: "/a//./b.png" becomes "a/b.png". Any ".." is refused,
    // even one that would stay inside the root, as in "/a/../b.png".
    fs::path rel;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") return std::nullopt;
        rel /= part;
    }
    // "/" has no parts left and names no file; there is no index page.
    if (rel.empty()) return std::nullopt;
    fs::path full = root / rel;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) return std::nullopt;
    // A link inside the folder must not lead out of it.
    const fs::path base = fs::weakly_canonical(root, ec);
    // Resolves symbolic links, so the comparison below sees where the file really lies.
    const fs::path real = fs::weakly_canonical(full, ec);
    if (ec) return std::nullopt;
    // Compares whole path components, not characters: with root /srv/www, the file /srv/www2/x
    // fails at "www2", though a string prefix test would accept it.
    auto [mismatch, rest] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    (void)rest;
    if (mismatch != base.end()) return std::nullopt;
    return full;
}

// Nothing means the file could not be opened; an empty file gives an empty string, which is still
// served with 200.
std::optional<std::string> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Bounds the memory of the hit counter when clients ask for ever new paths.
constexpr size_t kMaxCountedPaths = 4096;

}  // namespace

// The state behind the server and its request handlers. The mutex guards stopping, rules, requests
// and hits; the collector has its own lock. root and options are set by the constructor and only
// read afterwards.
struct ServicesServer::Impl {
    fs::path root;
    ServicesServerOptions options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool running = false;
    int listenSocket = -1;

    mutable std::mutex mutex;
    std::condition_variable wake;  // cuts delays short when stopping
    bool stopping = false;
    std::map<std::string, ServicesRule> rules;
    std::deque<std::string> requests;
    std::unordered_map<std::string, size_t> hits;
    Collector collector;

    // A request that names another host reached us by mistake or by a rebinding trick; it gets
    // nothing from this folder.
    bool OwnHost(const httplib::Request& req) const {
        std::string host = req.get_header_value("Host");
        const std::string suffix = ":" + std::to_string(port);
        // Strips only this server's own port: on port 8080, "localhost:8080" becomes "localhost"
        // and passes, while "localhost:9090" stays whole and is refused. A host without a port
        // passes too. The size test keeps the subtraction from wrapping on a short or empty
        // header.
        if (host.size() > suffix.size() && host.compare(host.size() - suffix.size(), suffix.size(), suffix) == 0)
            host.resize(host.size() - suffix.size());
        return host == "127.0.0.1" || host == "localhost";
    }

    // Runs before the Host check, so refused requests are logged and counted as well. The log
    // keeps the query, while hits are keyed by the path alone.
    void Note(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        requests.push_back(req.target.empty() ? req.path : req.target);
        while (requests.size() > options.requestLogCap) requests.pop_front();
        // Once the table is full, paths already in it go on counting and new ones are left out.
        if (hits.size() < kMaxCountedPaths || hits.count(req.path)) ++hits[req.path];
    }

    void Refuse(httplib::Response& res, int status) {
        res.status = status;
        res.set_content(std::to_string(status) + " " + ReasonOf(status), "text/plain");
    }

    // Waits out a rule's delay; false when the server stopped meanwhile.
    bool Delay(const std::optional<ServicesRule>& rule, httplib::Response& res) {
        if (!rule || rule->delaySeconds <= 0) return true;
        std::unique_lock lock(mutex);
        // The wait releases the mutex, so other requests proceed meanwhile. The predicate ignores
        // spurious wakeups and ends the wait at once if stopping is already set.
        wake.wait_for(lock, std::chrono::duration<double>(rule->delaySeconds), [&] { return stopping; });
        if (!stopping) return true;
        res.status = 503;
        return false;
    }

    // Returns a copy, so a rule can be changed or cleared while an answer built from it is still
    // under way.
    std::optional<ServicesRule> RuleFor(const std::string& path) {
        std::lock_guard lock(mutex);
        auto it = rules.find(path);
        if (it == rules.end()) return std::nullopt;
        return it->second;
    }

    void Post(const httplib::Request& req, httplib::Response& res) {
        Note(req);
        if (!OwnHost(req)) return Refuse(res, 421);
        std::optional<ServicesRule> rule = RuleFor(req.path);
        if (!Delay(rule, res)) return;
        // Comes before the collector, so a batch refused by a rule is not counted and can be sent
        // again. A rule's body, location and chunked settings have no effect on POST.
        if (rule && rule->status != 200) return Refuse(res, rule->status);
        if (req.path != "/collector/events") return Refuse(res, 404);
        Collector::Answer answer = collector.Take(req.body);
        res.status = answer.status;
        if (rule && rule->cut) {
            // Counted, but the answer is lost on the way: the client must send the batch again.
            auto shared = std::make_shared<std::string>(std::move(answer.body));
            // The full length is announced, then the provider fails on its first call, so the
            // connection drops with no body sent.
            res.set_content_provider(shared->size(), "application/json",
                                     [shared](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(answer.body, "application/json");
    }

    // Picks the body in this order: the rule's own body, the file when the status is 200, else a
    // short status text. The rule then decides how that body is sent.
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Note(req);
        if (!OwnHost(req)) return Refuse(res, 421);
        std::optional<ServicesRule> rule = RuleFor(req.path);
        if (!Delay(rule, res)) return;

        int status = rule ? rule->status : 200;
        std::string contentType = rule ? rule->contentType : std::string();
        std::string body;
        if (rule && rule->body) {
            body = *rule->body;
            if (contentType.empty()) contentType = ContentTypeOf(fs::path(req.path));
        } else if (status == 200) {
            // A file that cannot be resolved or read turns the answer into a 404, and its
            // text/plain replaces any content type from the rule.
            auto file = Resolve(root, req.path);
            auto bytes = file ? ReadAll(*file) : std::nullopt;
            if (!bytes) {
                status = 404;
                body = "Not Found";
                contentType = "text/plain";
            } else {
                body = std::move(*bytes);
                if (contentType.empty()) contentType = ContentTypeOf(*file);
            }
        } else {
            body = std::to_string(status) + " " + ReasonOf(status);
            contentType = "text/plain";
        }
        res.status = status;
        if (rule && !rule->location.empty()) res.set_header("Location", rule->location);

        // The providers below run after Handle has returned, so they share ownership of the bytes
        // instead of referring to a local.
        auto shared = std::make_shared<std::string>(std::move(body));
        if (rule && rule->cut) {
            // A 7-byte body is announced as 7 bytes, but only the first 3 are sent. Cut is tested
            // first, so it wins over chunked.
            const size_t half = shared->size() / 2;
            res.set_content_provider(shared->size(), contentType,
                                     [shared, half](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset < half) sink.write(shared->data() + offset, half - offset);
                                         return false;  // drops the connection short of the length
                                     });
        } else if (rule && rule->chunked) {
            res.set_chunked_content_provider(contentType, [shared](size_t offset, httplib::DataSink& sink) {
                // A body of 150000 bytes goes out as 65536, 65536 and 18928 bytes; the next call
                // finds the offset at the end and finishes. An empty body finishes on the first
                // call.
                constexpr size_t kChunk = 64 * 1024;
                if (offset < shared->size()) {
                    sink.write(shared->data() + offset, std::min(kChunk, shared->size() - offset));
                } else {
                    // Without this the library would keep asking for more data, since the provider
                    // returns true.
                    sink.done();
                }
                return true;
            });
        } else {
            res.set_content(*shared, contentType);
        }
    }
};

ServicesServer::ServicesServer(std::filesystem::path root, ServicesServerOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
    impl_->options = std::move(options);
    // Read the options from here on through impl_; the parameter has been moved from.
    const auto& o = impl_->options;
    if (!o.certificate.empty() || !o.privateKey.empty()) {
        impl_->server = std::make_unique<httplib::SSLServer>(o.certificate.c_str(), o.privateKey.c_str());
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *impl_->server;
    // Each kept-alive connection holds a worker while idle, so many clients need many workers.
    server.new_task_queue = [] { return new httplib::ThreadPool(128); };
    server.set_keep_alive_timeout(1);
    server.set_keep_alive_max_count(10000);  // the library's default of 5 closes too often
    // A client that opens a connection and goes quiet (or stops mid-request) loses it after this.
    const auto idle = std::chrono::duration<double>(o.idleSeconds);
    // Cast to microseconds so that fractions survive: 0.5 seconds becomes 500000.
    server.set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(idle));
    server.set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(idle));
    server.set_payload_max_length(o.maxRequestBytes);
    // Headers and body go out in separate writes; without this, Nagle holds the body back until
    // the client's delayed ACK (40 ms on loopback).
    server.set_tcp_nodelay(true);
    // This callback replaces the library's default one, so it applies the defaults itself. It also
    // keeps the socket, which Start needs for its second listen call.
    server.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        impl_->listenSocket = sock;
    });
    // The handlers capture this, which stays valid because the class can be neither copied nor
    // moved.
    server.Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) { impl_->Handle(req, res); });
    server.Post(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) { impl_->Post(req, res); });
}

// Stopping here joins the thread; destroying a joinable std::thread would terminate the program.
ServicesServer::~ServicesServer() { Stop(); }

bool ServicesServer::Start(int port) {
    // A second call while running succeeds without rebinding, whatever port it asks for.
    if (impl_->running) return true;
    if (!impl_->server->is_valid()) return false;  // the certificate or key could not be read
    {
        std::lock_guard lock(impl_->mutex);
        // Left set from an earlier Stop, this would make each delayed request end at once with
        // 503.
        impl_->stopping = false;
    }
    // Loopback only: this server is never reachable from another machine.
    if (port == 0) {
        impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
        if (impl_->port <= 0) return false;
    } else {
        if (!impl_->server->bind_to_port("127.0.0.1", port)) return false;
        impl_->port = port;
    }
    // The library listens with a backlog of 5: a burst of connections (many requests sent in one
    // frame) would wait for SYN retries. Listening again on the same socket only raises it.
    if (impl_->listenSocket >= 0) ::listen(impl_->listenSocket, 512);
    impl_->running = true;
    // listen_after_bind blocks until the server stops, hence the separate thread. The port is
    // stored before it starts because OwnHost reads it for each request.
    impl_->thread = std::thread([this] { impl_->server->listen_after_bind(); });
    // Until the thread is inside its accept loop, stop() would be lost; wait for it.
    while (!impl_->server->is_running()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    return true;
}

void ServicesServer::Stop() {
    if (!impl_->running) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // The flag is set under the mutex first, so a delayed handler cannot miss this wakeup. Without
    // it, a rule with a 30-second delay would hold up the join below for that long.
    impl_->wake.notify_all();
    impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->running = false;
}

bool ServicesServer::Running() const { return impl_->running; }
int ServicesServer::Port() const { return impl_->port; }

bool ServicesServer::Tls() const { return !impl_->options.certificate.empty(); }

std::string ServicesServer::BaseUrl() const {
    return std::string(Tls() ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

// BaseUrl already ends in '/', so leading slashes are dropped: "/a.json" and "a.json" give the
// same URL.
std::string ServicesServer::Url(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return BaseUrl() + std::string(path);
}

const std::filesystem::path& ServicesServer::Root() const { return impl_->root; }

// Replaces any earlier rule for the path. The lookup is an exact match, so the key needs its
// leading '/'. Requests that already copied the old rule finish with it.
void ServicesServer::SetRule(const std::string& path, ServicesRule rule) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules[path] = std::move(rule);
}

void ServicesServer::ClearRule(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->rules.erase(path);
}

void ServicesServer::ClearRules() {
    std::lock_guard lock(impl_->mutex);
    impl_->rules.clear();
}

std::vector<std::string> ServicesServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->requests.begin(), impl_->requests.end()};
}

// Uses find so that asking about an unseen path adds no entry; such a path gives 0.
size_t ServicesServer::Hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->hits.find(path);
    return it == impl_->hits.end() ? 0 : it->second;
}

// Handed out without the server's mutex, as the collector locks itself. The reference lasts as
// long as the server.
Collector& ServicesServer::collector() { return impl_->collector; }

// Only builds the paths: "x/loopback.crt" pairs with "x/loopback.key". Nothing is opened here; an
// unreadable file shows up as Start returning false.
ServicesServerOptions LoopbackTls(const std::filesystem::path& certificate) {
    ServicesServerOptions o;
    o.certificate = certificate;
    o.privateKey = std::filesystem::path(certificate).replace_extension(".key");
    return o;
}

}  // namespace tools
