#pragma once
// Decoding downloaded pictures off the main thread.
//
//   engine::PictureDecode decode = engine::PictureDecode::Start(request.TakeBody());
//   co_await decode;                       // inside a Routine
//   if (decode.Result()) sprite = engine::Sprite::Whole(decode.Result().texture);
//
// The bytes are decoded (and then freed) on the engine's decoding thread; the finished texture is handed
// to the main thread whole, at the start of a frame after decoding ended (Poll, from the web
// subsystem's BeginFrame: one picture a frame, in the order they were asked for), so a frame never
// waits for a decoder and never sees half a picture.
// A decode whose every handle is gone still runs to its end and is then dropped. A decoded texture
// goes back to the decoding thread when its last holder lets go, and its pixels are freed there.
//
// Download() also fetches the pictures, a list at a time:
//
//   std::vector<engine::PictureDecode> pictures = engine::PictureDecode::Download(urls);
//   for (engine::PictureDecode& picture : pictures) {
//       co_await picture;                  // in the order of `urls`
//       if (picture.DownloadResult() != engine::WebResult::Success) Log(picture.DownloadError());
//       else if (picture.Result()) ...
//   }
//
// The web thread sends each request as the one before it ends and passes each answer straight to
// the decoding thread, so the main thread only takes finished pictures: it makes, submits and wakes
// nothing between them. Once every handle of the pictures still to come is gone, no more of them
// are requested.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/platform/texture.h"
#include "engine/platform/web_request.h"

namespace engine {

class PictureDecode {
public:
    PictureDecode() = default;  // an empty handle
    // Takes the bytes over: neither a copy nor, later, their release costs the main thread.
    static PictureDecode Start(std::string bytes);
    static PictureDecode Start(std::span<const uint8_t> bytes);  // copies them
    // GETs `urls` one after another and decodes each answer: one handle per URL, in their order.
    static std::vector<PictureDecode> Download(std::vector<std::string> urls);

    bool IsDone() const;
    // The texture or the error text; empty (no texture, no error) until done.
    const DecodedPicture& Result() const;
    // For a download, once done: how its request ended (Success, or a failure, and then nothing
    // was decoded) and the failure's text, as WebRequest::Error() reads it. Success and empty for
    // bytes given to Start.
    WebResult DownloadResult() const;
    const std::string& DownloadError() const;
    Signal& Finished() const;

    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

    explicit operator bool() const { return static_cast<bool>(state_); }
    struct State;

private:
    explicit PictureDecode(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

namespace PictureDecoder {

// Hands the earliest finished picture to its handles (their signals fire): one a frame, so
// pictures that finish together, as a list's downloads may, cost no frame more than one.
// Main thread.
void Poll();
// Frees, on the decoding thread, the textures let go of since the last call: one wake for all of
// them. Main thread, at the end of each frame.
void ReleaseLetGo();
// Decodes started and not yet handed over (downloads included, from the call on).
size_t Pending();
// Decodes handed over since the program started (a frame's count tells whether one arrived).
uint64_t HandedOver();
// Holds the calling thread until every started decode has finished and been handed over.
void WaitAll();

}  // namespace PictureDecoder

}  // namespace engine
