#pragma once
// HTTP(S) GET and POST requests, asynchronous on libcurl's multi interface.
//
//   engine::WebRequest request = engine::WebRequest::Get(url);
//   request.SetTimeout(10);
//   co_await request.Send();                  // inside a Routine: resumes in the frame after it ends
//   if (request.Result() != engine::WebResult::Success) Log(request.Error());
//
// libcurl's transfers run on the web subsystem's own thread, so connecting, TLS and reading answers
// cost no frame anything; a request that ended is handed back whole and finished at the start of
// the next frame (WebRequests::Poll, from the web subsystem's BeginFrame). WaitBlocking() instead
// holds the calling thread until one request ends, bounded by its time-out. Every request has a connect time-out and a total time-out (defaults
// below), so none waits for ever. TLS certificates and host names are always verified, against the
// system's authorities and the services certificate of the app settings; redirects are followed up
// to WebRequests::MaxRedirects(), never from HTTPS down to HTTP; a body larger than
// WebRequests::BodyCap() fails.
//
// A WebRequest is a handle: copies share one request. A request in flight stays alive until it
// ends, even when every handle is gone. Every call here is for the main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

// How a request ended, as the game tests it.
enum class WebResult {
    InProgress,           // not sent, or not finished yet
    Success,              // an answer with a status below 400
    ConnectionError,      // no connection, refused, time-out, name resolution, TLS, cut connection
    ProtocolError,        // the server answered with an HTTP error status (4xx, 5xx)
    DataProcessingError,  // the answer could not be taken in (larger than the body cap)
};

const char* WebResultName(WebResult result);

class WebRequest {
public:
    WebRequest() = default;  // an empty handle; Get() makes a real one
    static WebRequest Get(std::string url);
    // A POST of `body` (sent as is, with its content type).
    static WebRequest Post(std::string url, std::string body, std::string contentType = "application/json");

    // Settings, before Send. The total time of the request, connecting included; 0 (or less) goes
    // back to the default, WebRequests::DefaultTimeout().
    WebRequest& SetTimeout(float seconds);
    // A new connection for this request instead of one kept from earlier requests to the host.
    WebRequest& SetFreshConnection(bool fresh);

    // Starts the request. Sending again does nothing.
    WebRequest& Send();
    // Ends a request in flight as a ConnectionError "Request aborted".
    void Abort();
    // Holds the calling thread, advancing every request in flight, until this one ends.
    WebResult WaitBlocking();

    // Results. Until the request ends: InProgress, code 0, empty body.
    bool IsDone() const;
    WebResult Result() const;
    // The text for the result's kind ("HTTP/1.1 404 Not Found", "Request timeout", ...); empty on
    // success.
    const std::string& Error() const;
    // libcurl's own words for a failure, for logs.
    const std::string& Detail() const;
    long ResponseCode() const;
    std::span<const uint8_t> Bytes() const;
    const std::string& Text() const;
    // Moves the body out, for a consumer that keeps it (the picture decoder frees it on its own
    // thread); Bytes() and Text() read empty afterwards, for every handle of the request.
    std::string TakeBody();
    const std::string& Url() const;

    // Fired when the request ends; routines may await it.
    Signal& Finished() const;

    // `co_await request` (sends it first when it was not sent).
    bool await_ready();
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

    explicit operator bool() const { return static_cast<bool>(state_); }
    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

namespace WebRequests {

// Finishes the requests whose transfers ended since the last poll, in the order they ended
// (their signals fire).
void Poll();
// Requests being sent: those of WebRequest, and the one of each SendInTurn list that is under way.
size_t InFlight();
// Requests ended since the program started, aborted ones included (a frame's count tells whether
// one ended in it).
uint64_t Ended();

// How a request ended, for a consumer that takes answers over off the main thread.
struct Answer {
    WebResult result = WebResult::InProgress;
    long code = 0;
    std::string error;   // as WebRequest::Error() reads it; empty on success
    std::string detail;  // as WebRequest::Detail()
    std::string body;
};
// GETs `urls` one after another, each as soon as the one before it has ended: the web thread sends
// them, so no frame makes, submits or wakes anything between them. Each ended answer goes to `take`
// on the web thread, in the order of `urls`, and never through the main thread; `take` must not
// block, and returns whether the rest are still wanted (when not, they are passed to it as aborted
// without being sent). Answers not sent before AbortAll, or at exit, are passed as aborted too, on
// whichever thread drops them. With the settings of WebRequest at the time of the call.
// For the engine's own consumers that carry an answer on off the main thread (the picture decoder).
void SendInTurn(std::vector<std::string> urls, std::function<bool(size_t index, Answer answer)> take);
// Ends every request in flight (as aborted) and closes kept connections.
void AbortAll();

// Largest body taken in, in bytes (8 MiB by default). Applies to requests sent afterwards.
void SetBodyCap(size_t bytes);
size_t BodyCap();
void SetMaxRedirects(int count);
int MaxRedirects();

// Time-outs of requests sent afterwards: the total time of a request without SetTimeout (60 s),
// and the time to connect (10 s, or the request's total when that is shorter).
void SetDefaultTimeout(float seconds);
float DefaultTimeout();
void SetConnectTimeout(float seconds);
float ConnectTimeout();

// The PEM file of authorities trusted besides the system's; by default the app settings'
// services certificate. An empty path trusts the system's alone.
void SetTrustedCertificate(std::string pemFile);
const std::string& TrustedCertificate();

}  // namespace WebRequests

}  // namespace engine
