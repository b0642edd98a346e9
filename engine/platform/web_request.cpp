#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/app_info.h"

#ifndef HALLPASS_VERSION
#define HALLPASS_VERSION "0"
#endif

namespace engine {

struct WebRequest::State {
    std::string url;
    bool post = false;
    std::string postBody;
    std::string contentType;
    curl_slist* headers = nullptr;
    float timeoutSeconds = 0.f;
    bool fresh = false;
    bool sent = false;
    bool done = false;
    bool overCap = false;
    size_t cap = 0;
    CURL* easy = nullptr;

    WebResult result = WebResult::InProgress;
    long code = 0;
    std::string statusLine;  // of the last answer (redirects replace it)
    std::string location;    // its Location header, if any
    std::string body;
    std::string error;
    std::string detail;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Signal finished;
};

namespace {

using State = WebRequest::State;

struct Multi {
    CURLM* handle = nullptr;
    std::unordered_map<CURL*, std::shared_ptr<State>> inFlight;
    // Finished easy handles, reset and kept: making one costs more than the request on loopback.
    std::vector<CURL*> idle;
    size_t bodyCap = 8u * 1024 * 1024;
    int maxRedirects = 5;
    float defaultTimeout = 60.f;
    float connectTimeout = 10.f;
    bool trustChosen = false;  // else the app settings' certificate, read on first use
    std::string trusted;

    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() {
        for (auto& [easy, state] : inFlight) {
            curl_multi_remove_handle(handle, easy);
            curl_easy_cleanup(easy);
            state->easy = nullptr;
        }
        inFlight.clear();
        for (CURL* e : idle) curl_easy_cleanup(e);
        curl_multi_cleanup(handle);
    }

    CURL* TakeEasy() {
        if (idle.empty()) return curl_easy_init();
        CURL* e = idle.back();
        idle.pop_back();
        return e;
    }
    void GiveBack(CURL* e) {
        if (idle.size() < 32) {
            curl_easy_reset(e);
            idle.push_back(e);
        } else {
            curl_easy_cleanup(e);
        }
    }
};

Multi& M() {
    static Multi m;
    return m;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<State*>(user);
    const size_t n = size * count;
    if (s->body.size() + n > s->cap) {
        s->overCap = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    s->body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* s = static_cast<State*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
        s->statusLine = line;
        s->location.clear();
        s->body.clear();  // a redirect's own body is not the answer
    } else if (line.size() > 9 && strncasecmp(line.c_str(), "location:", 9) == 0) {
        size_t from = 9;
        while (from < line.size() && line[from] == ' ') ++from;
        size_t to = line.find_last_not_of("\r\n ");
        s->location = to == std::string::npos || to < from ? std::string() : line.substr(from, to - from + 1);
    }
    return n;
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

bool IsHttps(std::string_view url) {
    return url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

void Finish(State& s, CURLcode rc) {
    bool downgrade = false;
    if (s.easy) {
        curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &s.code);
        downgrade = rc == CURLE_UNSUPPORTED_PROTOCOL && IsHttps(s.url) && s.location.find("://") != std::string::npos &&
                    !IsHttps(s.location);
    }
    if (s.headers) {
        curl_slist_free_all(s.headers);
        s.headers = nullptr;
    }
    if (rc != CURLE_OK) {
        s.detail = s.errorBuffer[0] ? s.errorBuffer : curl_easy_strerror(rc);
    }
    if (s.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
        s.result = WebResult::DataProcessingError;
        s.error = "Response body exceeds the size limit of " + std::to_string(s.cap) + " bytes";
        s.body.clear();
    } else if (rc != CURLE_OK) {
        s.result = WebResult::ConnectionError;
        s.error = downgrade ? "Redirect from HTTPS to HTTP refused" : ConnectionText(rc);
        s.body.clear();  // a cut answer is not an answer
        s.code = 0;
    } else if (s.code >= 400) {
        s.result = WebResult::ProtocolError;
        s.error = s.statusLine.empty() ? "HTTP/1.1 " + std::to_string(s.code) : s.statusLine;
    } else {
        s.result = WebResult::Success;
    }
    s.done = true;
    if (s.easy) {
        curl_multi_remove_handle(M().handle, s.easy);
        M().GiveBack(s.easy);
        s.easy = nullptr;
    }
    s.finished.Fire();
}

void FinishWithout(State& s, WebResult result, std::string error) {
    if (s.headers) {
        curl_slist_free_all(s.headers);
        s.headers = nullptr;
    }
    s.result = result;
    s.error = std::move(error);
    s.done = true;
    s.finished.Fire();
}

void Start(const std::shared_ptr<State>& sp) {
    State& s = *sp;
    Multi& m = M();
    s.sent = true;
    s.cap = m.bodyCap;
    s.easy = m.handle ? m.TakeEasy() : nullptr;
    if (!s.easy || !m.handle) {
        s.easy = nullptr;
        FinishWithout(s, WebResult::ConnectionError, "Connection error");
        return;
    }
    CURL* e = s.easy;
    curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &s);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &s);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // An answer asked for over HTTPS never continues in the clear.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(s.url) ? "https" : "http,https");
    if (s.post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, s.postBody.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.postBody.size()));
        s.headers = curl_slist_append(nullptr, ("Content-Type: " + s.contentType).c_str());
        s.headers = curl_slist_append(s.headers, "Expect:");  // no 100-continue round trip
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, s.headers);
        curl_easy_setopt(e, CURLOPT_POSTREDIR, 0L);  // a redirected POST becomes a GET, as browsers do
    }
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(m.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m.trustChosen) {
        m.trustChosen = true;
        m.trusted = AppInfo::ServicesCertificate().string();
    }
    if (!m.trusted.empty()) {
        // CAINFO replaces the bundle; the system's folder of authorities stays trusted beside it.
        curl_easy_setopt(e, CURLOPT_CAINFO, m.trusted.c_str());
        curl_easy_setopt(e, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.cap));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "hallpass/" HALLPASS_VERSION);
    const float total = s.timeoutSeconds > 0.f ? s.timeoutSeconds : m.defaultTimeout;
    const float connect = std::min(total, m.connectTimeout);
    auto millis = [](float seconds) { return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0)); };
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(total));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(connect));
    if (s.fresh) {
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
    const CURLMcode mc = curl_multi_add_handle(m.handle, e);
    if (mc != CURLM_OK) {
        m.GiveBack(e);
        s.easy = nullptr;
        FinishWithout(s, WebResult::ConnectionError, "Connection error");
        s.detail = curl_multi_strerror(mc);
        return;
    }
    m.inFlight.emplace(e, sp);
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
    M().inFlight.erase(state_->easy);
    Finish(*state_, CURLE_ABORTED_BY_CALLBACK);
}

WebResult WebRequest::WaitBlocking() {
    assert(state_);
    Send();
    Multi& m = M();
    while (!state_->done) {
        WebRequests::Poll();
        if (state_->done) break;
        curl_multi_poll(m.handle, nullptr, 0, 50, nullptr);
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
    Multi& m = M();
    if (m.inFlight.empty()) return;
    int running = 0;
    curl_multi_perform(m.handle, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = m.inFlight.find(msg->easy_handle);
        if (it == m.inFlight.end()) continue;
        std::shared_ptr<State> s = std::move(it->second);
        m.inFlight.erase(it);
        Finish(*s, msg->data.result);
    }
}

size_t InFlight() { return M().inFlight.size(); }

void AbortAll() {
    Multi& m = M();
    auto all = std::move(m.inFlight);
    m.inFlight.clear();
    for (auto& [easy, s] : all) Finish(*s, CURLE_ABORTED_BY_CALLBACK);
    // Dropping the multi handle's connection cache: a new one starts clean.
    curl_multi_cleanup(m.handle);
    m.handle = curl_multi_init();
}

void SetBodyCap(size_t bytes) { M().bodyCap = bytes; }
size_t BodyCap() { return M().bodyCap; }
void SetMaxRedirects(int count) { M().maxRedirects = count < 0 ? 0 : count; }
int MaxRedirects() { return M().maxRedirects; }

void SetDefaultTimeout(float seconds) { M().defaultTimeout = std::isfinite(seconds) && seconds > 0.f ? seconds : 60.f; }
float DefaultTimeout() { return M().defaultTimeout; }
void SetConnectTimeout(float seconds) { M().connectTimeout = std::isfinite(seconds) && seconds > 0.f ? seconds : 10.f; }
float ConnectTimeout() { return M().connectTimeout; }

void SetTrustedCertificate(std::string pemFile) {
    M().trustChosen = true;
    M().trusted = std::move(pemFile);
}
const std::string& TrustedCertificate() {
    Multi& m = M();
    if (!m.trustChosen) {
        m.trustChosen = true;
        m.trusted = AppInfo::ServicesCertificate().string();
    }
    return m.trusted;
}

}  // namespace WebRequests

}  // namespace engine
