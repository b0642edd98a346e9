#include "engine/platform/web_request.h"

#include <curl/curl.h>
#include <pthread.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/app_info.h"

#ifndef HALLPASS_VERSION
#define HALLPASS_VERSION "0"
#endif

namespace engine {

// Main thread only: the web thread works on a Transfer of its own and hands it back whole.
struct WebRequest::State {
    std::string url;
    bool post = false;
    std::string postBody;
    std::string contentType;
    float timeoutSeconds = 0.f;
    bool fresh = false;
    bool sent = false;
    bool done = false;
    uint64_t transfer = 0;  // its transfer's id while in flight

    WebResult result = WebResult::InProgress;
    long code = 0;
    std::string body;
    std::string error;
    std::string detail;
    Signal finished;
};

namespace {

using State = WebRequest::State;

// The SendInTurn requests being sent and ended, for InFlight() and Ended(): the web thread counts them.
std::atomic<size_t> turnsInFlight{0};
std::atomic<uint64_t> turnsEnded{0};

WebRequests::Answer Aborted();

// A SendInTurn list: its requests, where their answers go, and the settings they are sent with.
// It travels with the transfer under way and is the web thread's alone once submitted.
struct InTurn {
    std::vector<std::string> urls;
    size_t next = 0;  // the first whose answer has not been passed on: the one under way
    std::function<bool(size_t, WebRequests::Answer)> take;
    long totalMs = 0;
    long connectMs = 0;
    size_t cap = 0;
    long maxRedirects = 0;
    std::string trusted;

    // What is left when the list is dropped (no longer wanted, AbortAll, exit) passes as aborted,
    // so its consumer never waits for an answer that will not come.
    ~InTurn() {
        while (next < urls.size()) take(next++, Aborted());
    }
};

// One request's work. The main thread fills in what to ask and hands it to the web thread; from
// then on only the web thread touches it and its easy handle, until it hands it back ended.
struct Transfer {
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (turn) --turnsInFlight;  // dropped before it ended
    }

    uint64_t id = 0;
    std::string url;
    bool post = false;
    std::string postBody;
    std::string contentType;
    long totalMs = 0;
    long connectMs = 0;
    bool fresh = false;
    size_t cap = 0;
    long maxRedirects = 0;
    std::string trusted;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool overCap = false;
    std::string statusLine;  // of the last answer (redirects replace it)
    std::string location;    // its Location header, if any
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURLcode rc = CURLE_OK;
    long code = 0;
    std::unique_ptr<InTurn> turn;  // the list it is sent for (SendInTurn): its answer goes on off the main thread
};

// The transfer of a SendInTurn list's next request; on the main thread for the first, then on the
// web thread as each one ends.
std::unique_ptr<Transfer> NextInTurn(std::unique_ptr<InTurn> turn) {
    auto t = std::make_unique<Transfer>();
    t->url = turn->urls[turn->next];
    t->totalMs = turn->totalMs;
    t->connectMs = turn->connectMs;
    t->cap = turn->cap;
    t->maxRedirects = turn->maxRedirects;
    t->trusted = turn->trusted;
    t->turn = std::move(turn);
    ++turnsInFlight;
    return t;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
        t->statusLine = line;
        t->location.clear();
        t->body.clear();  // a redirect's own body is not the answer
    } else if (line.size() > 9 && strncasecmp(line.c_str(), "location:", 9) == 0) {
        size_t from = 9;
        while (from < line.size() && line[from] == ' ') ++from;
        size_t to = line.find_last_not_of("\r\n ");
        t->location = to == std::string::npos || to < from ? std::string() : line.substr(from, to - from + 1);
    }
    return n;
}

bool IsHttps(std::string_view url) {
    return url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

const char* ConnectionText(CURLcode rc) {
    switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
        case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
        case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return "Unable to complete SSL connection";
        case CURLE_GOT_NOTHING: return "Received no data in response";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR: return "Failed to receive data";
        case CURLE_SEND_ERROR: return "Failed to transmit data";
        case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
        case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
        case CURLE_URL_MALFORMAT: return "Malformed URL";
        case CURLE_ABORTED_BY_CALLBACK: return "Request aborted";
        default: return "Connection error";
    }
}

// How a request to `url` ended, from its transfer, or from `rc` alone when it has none (aborted).
// Any thread: it reads only the transfer, whose body it takes.
WebRequests::Answer Conclude(CURLcode rc, Transfer* t, const std::string& url) {
    WebRequests::Answer a;
    bool overCap = false;
    bool downgrade = false;
    size_t cap = 0;
    if (t) {
        rc = t->rc;
        a.code = t->code;
        overCap = t->overCap;
        cap = t->cap;
        downgrade = rc == CURLE_UNSUPPORTED_PROTOCOL && IsHttps(url) && t->location.find("://") != std::string::npos &&
                    !IsHttps(t->location);
        a.body = std::move(t->body);
    }
    if (rc != CURLE_OK) {
        a.detail = t && t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(rc);
    }
    if (overCap || rc == CURLE_FILESIZE_EXCEEDED) {
        a.result = WebResult::DataProcessingError;
        a.error = "Response body exceeds the size limit of " + std::to_string(cap) + " bytes";
        a.body.clear();
    } else if (rc != CURLE_OK) {
        a.result = WebResult::ConnectionError;
        a.error = downgrade ? "Redirect from HTTPS to HTTP refused" : ConnectionText(rc);
        a.body.clear();  // a cut answer is not an answer
        a.code = 0;
    } else if (a.code >= 400) {
        a.result = WebResult::ProtocolError;
        a.error = t && !t->statusLine.empty() ? t->statusLine : "HTTP/1.1 " + std::to_string(a.code);
    } else {
        a.result = WebResult::Success;
    }
    return a;
}

WebRequests::Answer Aborted() { return Conclude(CURLE_ABORTED_BY_CALLBACK, nullptr, std::string()); }

// The thread that runs every transfer on libcurl's multi interface, so that connecting, TLS and
// reading answers cost the frame nothing: 0.1–0.5 ms a frame while pictures download, and
// milliseconds in a frame that opens a TLS connection, when the frame did it itself. Requests come
// in through `todo_` and aborts through `cancelled_`; ended transfers go back through `done_`, all
// under `mutex_`. The multi handle, the easy handles and the transfers being worked on are the
// thread's alone; the main thread only wakes it, and only when it sleeps in its poll: a frame that
// asks for a picture while the thread is busy pays no system call. The wake is an eventfd among
// the poll's descriptors rather than curl_multi_wakeup, whose socket pair costs the frame a socket
// buffer and about three times the time.
class WebThread {
public:
    WebThread() : multi_(curl_multi_init()), wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~WebThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            if (TakeWake()) Wake();
        }
        if (thread_.joinable()) {
            thread_.join();
        } else if (multi_) {
            curl_multi_cleanup(multi_);
        }
        if (wake_ >= 0) close(wake_);
    }

    void Submit(std::unique_ptr<Transfer> t) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            todo_.push_back(std::move(t));
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { Run(); });
                pthread_setname_np(thread_.native_handle(), "web");
            } else {
                wake = TakeWake();
            }
        }
        // Outside the lock: the woken thread takes it at once, and would otherwise wait for it
        // and cost this thread a second system call to hand it over.
        if (wake) Wake();
    }

    void Cancel(uint64_t id) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            auto it = std::find_if(todo_.begin(), todo_.end(), [&](const auto& t) { return t->id == id; });
            if (it != todo_.end()) {
                todo_.erase(it);
                return;
            }
            cancelled_.push_back(id);
            wake = TakeWake();
        }
        if (wake) Wake();
    }

    // Transfers ended since the last call, in the order they ended, into `ended` (empty), whose
    // storage the thread then fills next: swapped, so neither side allocates for the list.
    void TakeEnded(std::vector<std::unique_ptr<Transfer>>& ended) {
        std::lock_guard lock(mutex_);
        ended.swap(done_);
    }

    // Holds the caller until a transfer has ended or `most` has passed.
    void WaitForEnded(std::chrono::milliseconds most) {
        std::unique_lock lock(mutex_);
        ended_.wait_for(lock, most, [&] { return !done_.empty(); });
    }

    // Drops every transfer and the connections kept for later requests; returns once that is done.
    void Reset() {
        std::unique_lock lock(mutex_);
        todo_.clear();
        cancelled_.clear();
        done_.clear();
        if (!thread_.joinable()) return;
        const uint64_t asked = ++resetsAsked_;
        if (TakeWake()) Wake();
        // The thread never blocks for longer than a poll, so this bound is only against a fault.
        ended_.wait_for(lock, std::chrono::seconds(5), [&] { return resetsDone_ >= asked; });
    }

private:
    // Under mutex_: whether the thread sleeps (or is about to) and must be woken; one wake is
    // enough until it sleeps again. The thread sets polling_ under the same lock once it has seen
    // nothing left to do, and the eventfd stays readable until it is drained, so a wake written
    // after that check, even after the lock is let go, is not lost.
    bool TakeWake() { return std::exchange(polling_, false); }

    void Wake() {
        if (wake_ < 0) return;  // no eventfd: the thread's poll is short instead
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);
    }

    // Sleeps until a socket of a transfer is ready, curl's own time-out, a wake or a second.
    void Sleep() {
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || !todo_.empty() || !cancelled_.empty() || resetsDone_ != resetsAsked_) return;
            polling_ = true;
        }
        if (multi_) {
            curl_waitfd waits[1] = {{wake_, CURL_WAIT_POLLIN, 0}};
            curl_multi_poll(multi_, waits, wake_ >= 0 ? 1 : 0, wake_ >= 0 ? 1000 : 10, nullptr);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        {
            std::lock_guard lock(mutex_);
            polling_ = false;
        }
        if (wake_ >= 0) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t n = read(wake_, &count, sizeof count);
        }
    }

    void Run() {
        std::vector<std::unique_ptr<Transfer>> fresh, ended;
        std::vector<uint64_t> cancel;
        while (true) {
            bool reset = false;
            {
                std::lock_guard lock(mutex_);
                if (!ended.empty()) {
                    for (auto& t : ended) done_.push_back(std::move(t));
                    ended.clear();
                    ended_.notify_all();
                }
                if (stopping_) break;
                fresh.swap(todo_);
                cancel.swap(cancelled_);
                reset = resetsDone_ != resetsAsked_;
            }
            if (reset) {
                fresh.clear();  // sent before the reset: their requests have ended as aborted
                cancel.clear();
                DropAll();
                CURLM* replacement = curl_multi_init();
                if (multi_) curl_multi_cleanup(multi_);  // closes the kept connections
                {
                    std::lock_guard lock(mutex_);
                    multi_ = replacement;
                    resetsDone_ = resetsAsked_;
                }
                ended_.notify_all();
            }
            for (auto& t : fresh) Begin(std::move(t), ended);
            fresh.clear();
            for (uint64_t id : cancel) {
                auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& a) { return a.second->id == id; });
                if (it == active_.end()) continue;  // ended meanwhile; the main thread drops it
                Release(*it->second);
                active_.erase(it);
            }
            cancel.clear();
            if (!active_.empty()) Perform(ended);
            if (PassOnInTurn(ended)) continue;  // a list's next request: started before waiting
            if (!ended.empty()) continue;       // hand them back before waiting
            Sleep();
        }
        DropAll();
        for (CURL* e : idle_) curl_easy_cleanup(e);
        idle_.clear();
        if (multi_) curl_multi_cleanup(multi_);
        multi_ = nullptr;
    }

    void Perform(std::vector<std::unique_ptr<Transfer>>& ended) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            const CURLcode rc = msg->data.result;  // msg dies with the handle's removal
            auto it = active_.find(msg->easy_handle);
            if (it == active_.end()) continue;
            std::unique_ptr<Transfer> t = std::move(it->second);
            active_.erase(it);
            t->rc = rc;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &t->code);
            Release(*t);
            ended.push_back(std::move(t));
        }
    }

    // Takes the ended transfers of SendInTurn lists out of `ended`, passes each answer on and begins
    // its list's next request, here and now: no frame is involved. True when one was begun.
    bool PassOnInTurn(std::vector<std::unique_ptr<Transfer>>& ended) {
        bool begun = false;
        for (size_t k = 0; k < ended.size();) {  // a request that fails to begin lands at the back
            if (!ended[k]->turn) {
                ++k;
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(ended[k]);
            ended.erase(ended.begin() + static_cast<std::ptrdiff_t>(k));
            std::unique_ptr<InTurn> turn = std::move(t->turn);
            --turnsInFlight;
            ++turnsEnded;
            const size_t index = turn->next++;
            const bool wanted = turn->take(index, Conclude(CURLE_OK, t.get(), t->url));
            if (wanted && turn->next < turn->urls.size()) {
                Begin(NextInTurn(std::move(turn)), ended);
                begun = true;
            }
            // else the list is dropped here, and what is left of it passes as aborted
        }
        return begun;
    }

    void Begin(std::unique_ptr<Transfer> t, std::vector<std::unique_ptr<Transfer>>& ended) {
        CURL* e = multi_ ? TakeEasy() : nullptr;
        if (!e) {
            t->rc = CURLE_FAILED_INIT;
            ended.push_back(std::move(t));
            return;
        }
        t->easy = e;
        curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // An answer asked for over HTTPS never continues in the clear.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(t->url) ? "https" : "http,https");
        if (t->post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
            t->headers = curl_slist_append(nullptr, ("Content-Type: " + t->contentType).c_str());
            t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            curl_easy_setopt(e, CURLOPT_POSTREDIR, 0L);  // a redirected POST becomes a GET, as browsers do
        }
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, t->maxRedirects);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!t->trusted.empty()) {
            // CAINFO replaces the bundle; the system's folder of authorities stays trusted beside it.
            curl_easy_setopt(e, CURLOPT_CAINFO, t->trusted.c_str());
            curl_easy_setopt(e, CURLOPT_CAPATH, "/etc/ssl/certs");
        }
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
        curl_easy_setopt(e, CURLOPT_USERAGENT, "hallpass/" HALLPASS_VERSION);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->totalMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->connectMs);
        if (t->fresh) {
            curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        }
        if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
            if (t->headers) curl_slist_free_all(t->headers);
            t->headers = nullptr;
            GiveBack(e);
            t->easy = nullptr;
            t->rc = CURLE_FAILED_INIT;
            ended.push_back(std::move(t));
            return;
        }
        active_.emplace(e, std::move(t));
    }

    // Takes a transfer's easy handle out of the multi handle and keeps it for a later request.
    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi_, t.easy);
            GiveBack(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
    }

    void DropAll() {
        for (auto& [easy, t] : active_) Release(*t);
        active_.clear();
    }

    CURL* TakeEasy() {
        if (idle_.empty()) return curl_easy_init();
        CURL* e = idle_.back();
        idle_.pop_back();
        return e;
    }
    // Ended easy handles, reset and kept: making one costs more than the request on loopback.
    void GiveBack(CURL* e) {
        if (idle_.size() < 32) {
            curl_easy_reset(e);
            idle_.push_back(e);
        } else {
            curl_easy_cleanup(e);
        }
    }

    std::mutex mutex_;
    std::condition_variable ended_;  // done_ grew, or a reset was carried out
    std::vector<std::unique_ptr<Transfer>> todo_;
    std::vector<uint64_t> cancelled_;
    std::vector<std::unique_ptr<Transfer>> done_;
    uint64_t resetsAsked_ = 0;
    uint64_t resetsDone_ = 0;
    bool stopping_ = false;
    bool polling_ = false;    // the thread sleeps in its poll (or is about to): a wake is needed
    CURLM* multi_ = nullptr;  // written by the web thread under mutex_ once it runs
    int wake_ = -1;           // eventfd that ends the thread's poll
    std::thread thread_;

    // The web thread's own.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_;
    std::vector<CURL*> idle_;
};

// The main thread's side: requests in flight by transfer id, and the settings of requests to come.
struct Client {
    std::unordered_map<uint64_t, std::shared_ptr<State>> inFlight;
    uint64_t lastId = 0;
    uint64_t ended = 0;
    std::vector<std::unique_ptr<Transfer>> finishing;  // the ended transfers Poll is finishing
    size_t bodyCap = 8u * 1024 * 1024;
    int maxRedirects = 5;
    float defaultTimeout = 60.f;
    float connectTimeout = 10.f;
    bool trustChosen = false;  // else the app settings' certificate, read on first use
    std::string trusted;
    WebThread* thread = nullptr;
    // A forked child has no web thread: its copy of the parent's is left alone, never joined.
    WebThread* leftByFork = nullptr;

    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        pthread_atfork(nullptr, nullptr, [] { AfterFork(); });
    }
    ~Client() {
        delete thread;  // stops and joins the web thread, closing every transfer
        thread = nullptr;
    }
    static void AfterFork();

    WebThread& Thread() {
        if (!thread) thread = new WebThread;
        return *thread;
    }
    const std::string& Trusted() {
        if (!trustChosen) {
            trustChosen = true;
            trusted = AppInfo::ServicesCertificate().string();
        }
        return trusted;
    }
};

Client& C() {
    static Client c;
    return c;
}

void Client::AfterFork() {
    Client& c = C();
    if (c.thread) c.leftByFork = std::exchange(c.thread, nullptr);
}

// Ends a request with its transfer's outcome, or as `rc` alone when it has none (aborted).
void Finish(State& s, CURLcode rc, Transfer* t) {
    WebRequests::Answer answer = Conclude(rc, t, s.url);
    s.result = answer.result;
    s.code = answer.code;
    s.error = std::move(answer.error);
    s.detail = std::move(answer.detail);
    s.body = std::move(answer.body);
    s.done = true;
    s.transfer = 0;
    ++C().ended;
    s.finished.Fire();
}

void Start(const std::shared_ptr<State>& sp) {
    State& s = *sp;
    Client& c = C();
    s.sent = true;
    auto t = std::make_unique<Transfer>();
    t->id = ++c.lastId;
    t->url = s.url;
    t->post = s.post;
    t->postBody = std::move(s.postBody);
    t->contentType = s.contentType;
    t->fresh = s.fresh;
    t->cap = c.bodyCap;
    t->maxRedirects = c.maxRedirects;
    t->trusted = c.Trusted();
    const float total = s.timeoutSeconds > 0.f ? s.timeoutSeconds : c.defaultTimeout;
    const float connect = std::min(total, c.connectTimeout);
    auto millis = [](float seconds) { return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0)); };
    t->totalMs = millis(total);
    t->connectMs = millis(connect);
    s.transfer = t->id;
    c.inFlight.emplace(t->id, sp);
    c.Thread().Submit(std::move(t));
}

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

const char* WebResultName(WebResult result) {
    switch (result) {
        case WebResult::InProgress: return "InProgress";
        case WebResult::Success: return "Success";
        case WebResult::ConnectionError: return "ConnectionError";
        case WebResult::ProtocolError: return "ProtocolError";
        case WebResult::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

WebRequest WebRequest::Get(std::string url) {
    auto s = std::make_shared<State>();
    s->url = std::move(url);
    return WebRequest(std::move(s));
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto s = std::make_shared<State>();
    s->url = std::move(url);
    s->post = true;
    s->postBody = std::move(body);
    s->contentType = std::move(contentType);
    return WebRequest(std::move(s));
}

WebRequest& WebRequest::SetTimeout(float seconds) {
    assert(state_ && "SetTimeout on an empty WebRequest");
    if (state_->sent) {
        Log::Warning("WebRequest: time-out set after sending " + state_->url + " is ignored");
    } else {
        state_->timeoutSeconds = std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f;
    }
    return *this;
}

WebRequest& WebRequest::SetFreshConnection(bool fresh) {
    assert(state_);
    if (!state_->sent) state_->fresh = fresh;
    return *this;
}

WebRequest& WebRequest::Send() {
    assert(state_ && "Send on an empty WebRequest");
    if (!state_->sent) Start(state_);
    return *this;
}

void WebRequest::Abort() {
    if (!state_ || state_->done || !state_->sent) return;
    Client& c = C();
    c.inFlight.erase(state_->transfer);
    if (c.thread) c.thread->Cancel(state_->transfer);
    Finish(*state_, CURLE_ABORTED_BY_CALLBACK, nullptr);
}

WebResult WebRequest::WaitBlocking() {
    assert(state_);
    Send();
    Client& c = C();
    while (!state_->done) {
        WebRequests::Poll();
        if (state_->done) break;
        // Woken as soon as any transfer ends; the request's own time-out bounds the whole wait.
        c.Thread().WaitForEnded(std::chrono::milliseconds(50));
    }
    return state_->result;
}

bool WebRequest::IsDone() const { return state_ && state_->done; }
WebResult WebRequest::Result() const { return state_ ? state_->result : WebResult::InProgress; }
const std::string& WebRequest::Error() const { return state_ ? state_->error : Empty(); }
const std::string& WebRequest::Detail() const { return state_ ? state_->detail : Empty(); }
long WebRequest::ResponseCode() const { return state_ && state_->done ? state_->code : 0; }

std::span<const uint8_t> WebRequest::Bytes() const {
    if (!state_ || !state_->done) return {};
    return {reinterpret_cast<const uint8_t*>(state_->body.data()), state_->body.size()};
}

const std::string& WebRequest::Text() const { return state_ && state_->done ? state_->body : Empty(); }
std::string WebRequest::TakeBody() { return state_ && state_->done ? std::exchange(state_->body, {}) : std::string(); }
const std::string& WebRequest::Url() const { return state_ ? state_->url : Empty(); }

Signal& WebRequest::Finished() const {
    assert(state_ && "Finished on an empty WebRequest");
    return state_->finished;
}

bool WebRequest::await_ready() {
    if (!state_) return true;
    Send();
    return state_->finished.Fired();
}

void WebRequest::await_suspend(Routine::Handle h) { state_->finished.await_suspend(h); }

namespace WebRequests {

void Poll() {
    Client& c = C();
    if (!c.thread) return;
    c.thread->TakeEnded(c.finishing);
    for (std::unique_ptr<Transfer>& t : c.finishing) {
        auto it = c.inFlight.find(t->id);
        if (it == c.inFlight.end()) continue;  // aborted meanwhile
        std::shared_ptr<State> s = std::move(it->second);
        c.inFlight.erase(it);
        Finish(*s, CURLE_OK, t.get());
    }
    c.finishing.clear();
}

size_t InFlight() { return C().inFlight.size() + turnsInFlight; }
uint64_t Ended() { return C().ended + turnsEnded; }

void SendInTurn(std::vector<std::string> urls, std::function<bool(size_t, Answer)> take) {
    assert(take && "SendInTurn without a taker");
    if (urls.empty() || !take) return;
    Client& c = C();
    auto turn = std::make_unique<InTurn>();
    turn->urls = std::move(urls);
    turn->take = std::move(take);
    auto millis = [](float seconds) { return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0)); };
    turn->totalMs = millis(c.defaultTimeout);
    turn->connectMs = millis(std::min(c.defaultTimeout, c.connectTimeout));
    turn->cap = c.bodyCap;
    turn->maxRedirects = c.maxRedirects;
    turn->trusted = c.Trusted();
    c.Thread().Submit(NextInTurn(std::move(turn)));
}

void AbortAll() {
    Client& c = C();
    auto all = std::move(c.inFlight);
    c.inFlight.clear();
    for (auto& [id, s] : all) Finish(*s, CURLE_ABORTED_BY_CALLBACK, nullptr);
    // Also drops the connections kept for later requests: a new request starts clean.
    if (c.thread) c.thread->Reset();
}

void SetBodyCap(size_t bytes) { C().bodyCap = bytes; }
size_t BodyCap() { return C().bodyCap; }
void SetMaxRedirects(int count) { C().maxRedirects = count < 0 ? 0 : count; }
int MaxRedirects() { return C().maxRedirects; }

void SetDefaultTimeout(float seconds) { C().defaultTimeout = std::isfinite(seconds) && seconds > 0.f ? seconds : 60.f; }
float DefaultTimeout() { return C().defaultTimeout; }
void SetConnectTimeout(float seconds) { C().connectTimeout = std::isfinite(seconds) && seconds > 0.f ? seconds : 10.f; }
float ConnectTimeout() { return C().connectTimeout; }

void SetTrustedCertificate(std::string pemFile) {
    C().trustChosen = true;
    C().trusted = std::move(pemFile);
}
const std::string& TrustedCertificate() { return C().Trusted(); }

}  // namespace WebRequests

}  // namespace engine
